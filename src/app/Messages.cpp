/*
 * Builds the texts the program shows, as CP932 strings put together from UTF-8 literals, grouped
 * numbers, and names or details handed in by the caller. A caught exception enters through
 * ErrorMessage, which passes it to the builder for its type; file and commit failures then take
 * their cause from FailureReason, which turns to SystemReason when there is a system code. Longer
 * results are first collected as a ListMessage of head, list and tail, which a view may show as a
 * scrolling list or flatten with Whole. The functions keep no state between calls except a few
 * words converted once, and they decide nothing about the run: whether a statement such as
 * "nothing was written" is true depends on the caller choosing the right text.
 */
#include "app/Messages.h"

#include "platform/cp932.h"
#include "platform/systemerror.h"

#include <algorithm>
#include <new>
#include <system_error>

namespace qorvex::app::messages {
namespace {

// Only the program's own literals go through here. File names, line texts and details from callers
// are appended as they are, because they are taken to be CP932 already; converting them as UTF-8
// would garble them.
std::string Sjis(const std::string& utf8) {
    return cp932::FromUtf8(utf8);
}

// 1234567 as "1,234,567", appended to `out`; made on every caret move, so
// without a string of its own.
void AppendGrouped(std::string& out, std::int32_t n) {
    // A 32-bit number has at most ten digits; the sign and the commas go straight to `out`, so
    // they need no room here.
    char digits[16];
    int count = 0;
    // Widened to 64 bits before the sign is changed, because -2147483648 has no positive
    // counterpart in 32 bits. Its magnitude, 2147483648, does fit the unsigned type.
    auto rest = static_cast<std::uint32_t>(n < 0 ? -static_cast<std::int64_t>(n) : n);
    // The body runs once before the test, so 0 gives the digit "0" and not an empty text.
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest);
    if (n < 0)
        out += '-';
    // The digits were stored lowest first, so they are written from the back. A comma follows when
    // the digits still to come are a multiple of three: 1234567 gets one after index 6 ("1") and
    // one after index 3 ("4"), and none after index 0.
    for (int i = count - 1; i >= 0; --i) {
        out += digits[i];
        if (i > 0 && i % 3 == 0)
            out += ',';
    }
}

} // namespace

// ---- Files dropped on the editor or named at start, refused -------------

std::string FileNotText() {
    return Sjis("テキストファイルではないため読み込めません。");
}

std::string FileTooLarge() {
    return Sjis("ファイルが大きすぎるため読み込めません。");
}

std::string FileCannotBeRead() {
    return Sjis("ファイルを読み込めません。");
}

std::string FileNeedsMoreMemory() {
    return Sjis("メモリが足りないため読み込めません。");
}

std::string FileHasNoShiftJisForm() {
    return Sjis("Shift-JIS で表せない文字があるため読み込めません。");
}

// ---- Start-up and window failures ---------------------------------------

std::string WindowClassNotRegistered() {
    return Sjis("ウィンドウクラスを登録できません。");
}

std::string WindowNotCreated() {
    return Sjis("ウィンドウを作成できません。");
}

std::string MainControlNotCreated() {
    return Sjis("メインウィンドウのコントロールを作成できません。");
}

std::string StatusBarNotCreated() {
    return Sjis("ステータスバーを作成できません。");
}

std::string EditorMenuNotCreated() {
    return Sjis("エディタのメニューを作成できません。");
}

std::string FolderDialogControlNotCreated() {
    return Sjis("フォルダ選択画面のコントロールを作成できません。");
}

std::string FolderTreeFull() {
    return Sjis("フォルダの一覧にこれ以上フォルダを追加できません。");
}

std::string UnexpectedError() {
    return Sjis("予期しないエラーが発生しました。");
}

// Throws the stored exception again so that the handlers can sort it by type. `error` must hold an
// exception, as rethrowing a null pointer is undefined. The first handler that fits wins, so
// std::exception has to stay below std::bad_alloc and std::system_error, which derive from it. An
// exception thrown while a handler builds its text is not caught by the handlers beside it and
// leaves the function.
std::string ErrorMessage(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const FileError& e) {
        return FileFailed(e);
    } catch (const RunError& e) {
        return RunStopped(e);
    } catch (const CommitError& e) {
        return CommitFailed(e);
    } catch (const std::bad_alloc&) {
        return OutOfMemory();
    } catch (const std::system_error& e) {
        // A code of 0 means there is no system number to explain, and the exception's own words
        // are used in its place.
        if (const std::uint32_t code = Win32CodeOf(e.code()))
            return UnexpectedError() + "\n(" + SystemReason(code) + ")";
        return UnexpectedError() + "\n(" + e.what() + ")";
    } catch (const std::exception& e) {
        // The window's own failures carry catalogue texts, which are
        // Japanese; a library's English words only follow as a detail.
        const std::string what = e.what();
        // ASCII characters are never lead bytes in CP932, so a single lead byte is enough to tell
        // a Japanese text, which is shown alone, from an English one, which goes in brackets below
        // a Japanese sentence.
        if (std::any_of(what.begin(), what.end(), [](char c) { return cp932::IsLeadByte(c); }))
            return what;
        return UnexpectedError() + "\n(" + what + ")";
    } catch (...) {
        return UnexpectedError();
    }
}

// ---- Folder dialog -------------------------------------------------------

std::string FolderNotRepresentable() {
    return Sjis("このフォルダの名前には Shift-JIS で表せない文字があるため、"
                "メモデータフォルダに選べません。別のフォルダを選んでください。");
}

// ---- Status bar ----------------------------------------------------------

// Made on every caret move: the words are converted once, the numbers
// are ASCII and need no conversion.
void StatusCaret(std::string& out, std::int32_t line, std::int32_t column) {
    static const std::string lineWord = Sjis("行 ");
    static const std::string columnWord = Sjis("  列 ");
    out.assign(lineWord);
    AppendGrouped(out, line);
    out += columnWord;
    AppendGrouped(out, column);
}

std::string StatusCaret(std::int32_t line, std::int32_t column) {
    std::string text;
    StatusCaret(text, line, column);
    return text;
}

std::string StatusLineCount(std::int32_t lines) {
    static const std::string all = Sjis("全 ");
    static const std::string linesWord = Sjis(" 行");
    std::string text = all;
    AppendGrouped(text, lines);
    text += linesWord;
    return text;
}

std::string StatusInsertMode(bool insert) {
    static const std::string insertWord = Sjis("挿入");
    static const std::string overwriteWord = Sjis("上書");
    return insert ? insertWord : overwriteWord;
}

namespace {

// AppendGrouped as a value, for use inside a chain of +.
std::string Count(int n) {
    std::string text;
    AppendGrouped(text, n);
    return text;
}

// File names for a message, each on a line of its own: a box that wraps
// the text never breaks one.
std::string Names(const std::vector<std::string>& names) {
    // The break comes before each name, so the result starts on a new line and does not end with
    // one; text that should follow on its own line must bring its own break. No names give an
    // empty string.
    std::string out;
    for (const std::string& name : names)
        out += "\n  " + name;
    return out;
}

// Shared by the run's summary and the text for a run without races, so both name the four kinds of
// line alike. It ends without a line break.
std::string LineCounts(const RunOutcome& o) {
    return Sjis("レース見出し行 ") + Count(o.races) + Sjis("、馬の行 ") + Count(o.horseLines) +
           Sjis("、ペース行 ") + Count(o.paceLines) + Sjis("、無視した行 ") + Count(o.ignoredLines);
}

// The sentence for what is wrong, without the line number, which RunStopped puts before it. What
// Detail() holds depends on the kind: a file name, a horse number, a day, or for file errors the
// reason for the failure. The switch has no default, so a compiler that checks enum switches can
// point out a new kind that is not handled.
std::string Reason(const RunError& e) {
    const std::string quoted = "\"" + e.Detail() + "\"";
    switch (e.Kind()) {
    case RunErrorKind::UnusableFileName:
        return Sjis("このレース見出し行から作られるファイル名 ") + quoted + Sjis(" は使えません。");
    case RunErrorKind::HorseBeforeHeader:
        return Sjis("最初のレース見出し行より前に馬の行があります。");
    case RunErrorKind::HorseNumber:
        return Sjis("馬番 ") + quoted + Sjis(" (4-5 バイト目) が数字ではありません。");
    case RunErrorKind::PaceBeforeHeader:
        return Sjis("最初のレース見出し行より前にペース行があります。");
    case RunErrorKind::MeetingDay:
        return Sjis("レース見出し行の開催日 ") + quoted + Sjis(" が数字ではありません。");
    case RunErrorKind::RaceNumber:
        return Sjis("レース見出し行のレース番号 ") + quoted + Sjis(" が数字ではありません。");
    case RunErrorKind::NoMarkLine:
        return Sjis("この開催日とレース番号 (") + e.Detail() +
               Sjis(") はレース印ファイルにありません (1-8 日目、1-12 R)。");
    case RunErrorKind::File:
    case RunErrorKind::Folder:
        // The line is passed as 0 because RunStopped names the line itself when there is one;
        // passing it here too would show it twice.
        return FileFailed(e.Operation(), e.File(), e.Detail(), 0, e.SystemCode());
    case RunErrorKind::Memory:
        return Sjis("メモリが足りないため、テキストを読み込めません。");
    case RunErrorKind::Input:
        break;
    }
    // What the reader said is English, for the batch command.
    return Sjis("テキストを読み込めません。");
}

} // namespace

// --- Reasons the system gives ----------------------------------------------

namespace {

using namespace win32error;

// The text stays in UTF-8 because the table is built at compile time; SystemReason converts the
// one entry it needs.
struct KnownReason {
    std::uint32_t code;
    const char* utf8;
};

// Codes that mean the same to the user share a text, as the sharing and lock violations do. The
// texts carry no full stop, since they are set in brackets inside a longer sentence.
constexpr KnownReason kKnownReasons[] = {
    {kFileNotFound, "ファイルがありません"},
    {kPathNotFound, "フォルダがありません"},
    {kTooManyOpenFiles, "開いているファイルが多すぎます"},
    {kAccessDenied, "アクセスが拒否されました"},
    {kNotEnoughMemory, "メモリが足りません"},
    {kOutOfMemory, "メモリが足りません"},
    {kInvalidDrive, "ドライブがありません"},
    {kWriteProtect, "ディスクが書き込み禁止になっています"},
    {kNotReady, "ドライブの準備ができていません"},
    {kCrc, "ディスクのデータを読み取れません"},
    {kSharingViolation, "ほかのプログラムがファイルを使っています"},
    {kLockViolation, "ほかのプログラムがファイルを使っています"},
    {kHandleDiskFull, "ディスクがいっぱいです"},
    {kBadNetPath, "ネットワークパスが見つかりません"},
    {kNetNameDeleted, "ネットワーク上のファイルとの接続が切れました"},
    {kBadNetName, "ネットワーク上の共有フォルダが見つかりません"},
    {kFileExists, "同じ名前のファイルが既にあります"},
    {kDiskFull, "ディスクがいっぱいです"},
    {kInvalidName, "ファイル名、フォルダ名またはドライブ名の書き方が正しくありません"},
    {kAlreadyExists, "同じ名前のファイルが既にあります"},
    {kFileNameTooLong, "ファイル名またはパスが長すぎます"},
    {kDirectory, "フォルダ名が正しくありません"},
    {kDeviceNotConnected, "装置が接続されていません"},
    {kNetworkUnreachable, "ネットワークに接続できません"},
};

} // namespace

// A code in the table gives its short text alone. Any other gives the system's words, or a general
// word when the system has none, with the number after it: 9999 without a system text becomes
// "システムエラー [9999]".
std::string SystemReason(std::uint32_t code) {
    for (const KnownReason& known : kKnownReasons) {
        if (known.code == code)
            return Sjis(known.utf8);
    }
    std::string text = SystemErrorText(code);
    if (text.empty())
        text = Sjis("システムエラー");
    return text + " [" + std::to_string(code) + "]";
}

std::string OutOfMemory() {
    return Sjis("メモリが足りません。");
}

// --- Text read from files ---------------------------------------------------

std::string AtLine(int line) {
    // Grouped as the status bar shows the caret's line.
    std::string text;
    // Takes a line number counted from 1, as the user sees it; 1234 becomes "1,234 行目". Code that
    // holds a 0-based index must add one first.
    AppendGrouped(text, line);
    return text + Sjis(" 行目");
}

// --- File errors ------------------------------------------------------------

namespace {

// These texts have no full stop, because FileFailed puts a colon and the path after them. The
// return below the switch serves a value that matches no case.
std::string FailedOperation(FileOperation operation) {
    switch (operation) {
    case FileOperation::Open:
        return Sjis("ファイルを開けません");
    case FileOperation::Read:
        return Sjis("ファイルを読み込めません");
    case FileOperation::Create:
        return Sjis("ファイルを作成できません");
    case FileOperation::Write:
        return Sjis("ファイルに書き込めません");
    case FileOperation::Flush:
        return Sjis("ファイルをディスクに書き出せません");
    case FileOperation::Close:
        return Sjis("ファイルを閉じられません");
    case FileOperation::Replace:
        return Sjis("ファイルを置き換えられません");
    case FileOperation::Remove:
        return Sjis("ファイルを削除できません");
    case FileOperation::UseName:
        return Sjis("このファイル名は使えません");
    case FileOperation::OpenFolder:
        return Sjis("フォルダを開けません");
    case FileOperation::FlushFolder:
        return Sjis("フォルダをディスクに書き出せません");
    case FileOperation::WriteInFolder:
        return Sjis("フォルダにファイルを作成できません");
    }
    return Sjis("ファイルを扱えません");
}

// Why a file operation failed: from the system's code when there is one,
// else the program's own reasons in Japanese; other words as they come.
std::string FailureReason(const std::string& reason, std::uint32_t systemCode = 0) {
    // A system code outranks the words: when both are given, the words are dropped.
    if (systemCode != 0)
        return SystemReason(systemCode);
    // The comparisons need the exact English words. If these are reworded where the error is
    // raised and not here, the message falls through to the last return and shows the English.
    if (reason == "the folder does not exist")
        return Sjis("フォルダがありません");
    if (reason == "the file is read-only")
        return Sjis("読み取り専用のファイルです");
    if (reason == "it is not Shift-JIS text")
        return Sjis("Shift-JIS で表せない文字があります");
    return reason;
}

} // namespace

std::string FileFailed(FileOperation operation, const std::string& path, const std::string& reason,
                       int line, std::uint32_t systemCode) {
    std::string text = line > 0 ? AtLine(line) + ": " : std::string();
    text += FailedOperation(operation) + ": " + path;
    // The brackets appear when either source has something to say; a system code alone is enough,
    // even with an empty reason.
    if (!reason.empty() || systemCode != 0)
        text += " (" + FailureReason(reason, systemCode) + ")";
    return text;
}

std::string FileFailed(const FileError& e) {
    return FileFailed(e.Operation(), e.Path(), e.Reason(), 0, e.SystemCode());
}

// Joins the parts with line breaks between them and none at the end. An empty list or tail leaves
// no blank line behind. A view that has no scrolling list shows this text in a plain box.
std::string ListMessage::Whole() const {
    std::string text = head;
    for (const std::string& line : list)
        text += "\n" + line;
    if (!tail.empty())
        text += "\n" + tail;
    return text;
}

// --- Exec -------------------------------------------------------------------

std::string AskForFolder() {
    return Sjis("メモデータフォルダを入力してください。");
}

// Both forms state that nothing was written to the memo files, so this text suits only an error
// raised before CommitPlan has begun to replace files.
std::string RunStopped(const RunError& e) {
    // Nothing of the text was read: there is no line to name.
    if (e.LineNumber() <= 0)
        return Reason(e) + "\n" + Sjis("メモファイルには何も書き込んでいません。");
    return AtLine(e.LineNumber()) +
           Sjis("でエラーが見つかったため、メモファイルには何も書き込んでいません。\n行: ") +
           e.LineText() + "\n" + Reason(e);
}

// Tells the cause first and then the state of the folder, which the user needs before trying
// anything else. PutBack() names files that were replaced and then restored, Replaced() those that
// still hold the new contents. Only when the second list is empty may the text say that the memo
// files are unchanged.
std::string CommitFailed(const CommitError& e) {
    std::string text = Sjis("メモファイルを書き込めませんでした (") +
                       FailureReason(e.Cause().Reason(), e.Cause().SystemCode()) + "):\n  " +
                       e.Cause().Path() + "\n";
    // This is half a sentence, ending in a comma: whatever is appended next completes it, so no
    // line break or full stop may come between.
    if (e.InBackup())
        text += Sjis("元に戻すためのバックアップを保存できなかったため、");
    if (!e.PutBack().empty())
        text +=
            Sjis("置き換え済みだったファイルは元の内容に戻しました:") + Names(e.PutBack()) + "\n";
    if (e.Replaced().empty())
        return text + Sjis("メモファイルは変更されていません。");
    return text + Sjis("次のファイルは新しい内容に置き換え済みです:") + Names(e.Replaced()) +
           Sjis("\nほかのファイルは変更されていません。");
}

// ExecBtnClick picks this text when the error's FolderAsItWas() is true, and only then offers
// another try. It quotes the button by its label, so the wording must change together with
// RetryButton.
std::string CommitFailedRetry(const CommitError& e) {
    return CommitFailed(e) +
           Sjis("\n\nファイルを使っているプログラムを閉じてから「再試行」を押すと、"
                "もう一度書き込みます。");
}

std::string RetryButton() {
    return Sjis("再試行");
}

std::string RunFailed(const std::string& what) {
    return Sjis("実行できませんでした: ") + what;
}

ListMessage RunSummaryList(const RunOutcome& o) {
    // Plain ASCII is the same in UTF-8 and CP932, so this word needs no conversion.
    ListMessage m{"Complete", {}, {}};
    for (const FileOutcome& f : o.files) {
        // A file the run left as it was (a race left out) is not listed.
        if (f.records == 0 && f.marks == 0 && !f.created)
            continue;
        // Twelve records and three marks read ": 記録 12 件、印 3 件" after the file's name, with "
        // (新規)" behind it for a file the run created.
        std::string line = f.name + Sjis(": 記録 ") + Count(f.records) + Sjis(" 件、印 ") +
                           Count(f.marks) + Sjis(" 件");
        if (f.created)
            line += Sjis(" (新規)");
        m.list.push_back(std::move(line));
    }
    // The totals come from the outcome's own counters and are not added up from the lines listed
    // above, so leaving a file out of the list does not change them.
    m.tail = Sjis("合計: 記録 ") + Count(o.records) + Sjis(" 件、印 ") + Count(o.marks) +
             Sjis(" 件") + "\n" + LineCounts(o);
    // The line about races left out appears only when there were some, which keeps the usual
    // summary short.
    if (o.skippedRaces > 0)
        m.tail += Sjis("\n記録が既にあるため書き込まなかったレース: ") + Count(o.skippedRaces);
    return m;
}

std::string RunSummary(const RunOutcome& o) {
    return RunSummaryList(o).Whole();
}

namespace {

// Has no full stop, because its two users go on differently: NoRaces breaks the line,
// CommandNoRaces adds a remark in brackets and then the stop.
std::string NoRacesFound() {
    return Sjis("レースが見つかりませんでした");
}

std::string NothingWritten() {
    return Sjis("メモファイルには何も書き込んでいません。");
}

} // namespace

std::string NoRaces(const RunOutcome& o) {
    return NoRacesFound() + "\n" + LineCounts(o) + "\n" + NothingWritten();
}

// plan.existing must not be empty, since its first entry is read without a check; ExecBtnClick
// asks only when there is one. The two choices are explained under their button labels, so these
// words must stay equal to WriteAgainButton and OnlyNewButton.
std::string ExistingRacesQuestion(const RunPlan& plan) {
    const ExistingRace& first = plan.existing.front();
    return Sjis("このテキストの ") + Count(static_cast<int>(plan.existing.size())) +
           Sjis(" レースは、既にメモファイルに記録があります。\n最初のレース: ") +
           AtLine(first.line) + " " + first.header + " (" + first.file + ")\n\n" +
           Sjis("「もう一度書き込む」: 今までどおり、新しい記録を前に追加します。\n"
                "「新しいレースだけ」: まだ記録のないレースだけを書き込みます。");
}

// Needs at least one entry in oddFigureLines, whose numbers count from 1. firstLineText must be
// the text of that first entry; ExecBtnClick fetches it with index first - 1. Bytes 50 to 53 are
// counted inclusively, which makes the four bytes named at the end. The quoted choice must match
// WriteButton.
std::string OddFiguresQuestion(const RunOutcome& o, const std::string& firstLineText) {
    return Count(static_cast<int>(o.oddFigureLines.size())) +
           Sjis(" 行の 3F 欄が時計の形ではありません") + "\n" +
           Sjis("(50-53 バイト目が数字・小数点・空白でないか、全角の文字を分けています。"
                "名前の長さや全角の空白、タブで列がずれていないか確かめてください。)\n"
                "最初の行: ") +
           AtLine(o.oddFigureLines.front()) + "\n  " + firstLineText + "\n\n" +
           Sjis("「書き込む」: そのまま書き込みます (その 4 バイトが記録に入ります)。");
}

std::string WriteButton() {
    return Sjis("書き込む");
}

std::string ShowFirstLineButton() {
    return Sjis("最初の行を表示");
}

std::string WriteAgainButton() {
    return Sjis("もう一度書き込む");
}

std::string OnlyNewButton() {
    return Sjis("新しいレースだけ");
}

std::string CancelButton() {
    return Sjis("キャンセル");
}

std::string RunCancelledNote() {
    return Sjis("Exec をキャンセルしました。メモファイルは変更されていません。");
}

// While files are being written the counts are ignored, as they measure lines read. Before that,
// 1200 of 5000 gives "1,200 / 5,000 行".
std::string Progress(int done, int total, bool writing) {
    if (writing)
        return Sjis("書き込み中...");
    return Count(done) + " / " + Count(total) + Sjis(" 行");
}

// --- Undo Exec --------------------------------------------------------------

std::string UndoExecCommand() {
    return Sjis("Exec を元に戻す");
}

std::string ConfirmUndoExec() {
    return Sjis("直前の Exec で書き込んだメモファイルを、書き込む前の内容に戻しますか?");
}

std::string NothingToUndo() {
    return Sjis("元に戻せる Exec はありません。");
}

ListMessage UndoSummaryList(const UndoOutcome& o) {
    ListMessage m{Sjis("Exec を元に戻しました。"), {}, {}};
    // Adds a heading and its indented names, or nothing at all for an empty group, so no heading
    // stands without files. The titles are UTF-8 literals and are converted here; the names are
    // taken as they are.
    auto group = [&](const std::vector<std::string>& names, const char* title) {
        if (names.empty())
            return;
        m.list.push_back(Sjis(title));
        for (const std::string& name : names)
            m.list.push_back("  " + name);
    };
    group(o.restored, "元に戻したファイル:");
    group(o.removed, "Exec が作ったため削除したファイル:");
    group(o.leftAlone, "その後に変更されていたため、そのままにしたファイル:");
    // The tail stays empty, so the flattened text ends with the last name, or with the head alone
    // when the three groups are empty.
    return m;
}

std::string UndoSummary(const UndoOutcome& o) {
    return UndoSummaryList(o).Whole();
}

std::string UndoFailed(const std::string& what) {
    return Sjis("Exec を元に戻せませんでした: ") + what;
}

// --- Find and replace ---------------------------------------------------------

std::string FindWrapped(bool forward) {
    // `forward` is the direction of the search: going forward it ran past the end and went on from
    // the start, going backward the other way round.
    return forward ? Sjis("末尾まで検索したので、先頭から続けて検索しました。")
                   : Sjis("先頭まで検索したので、末尾から続けて検索しました。");
}

std::string FindNotFound(const std::string& what) {
    return Sjis("「") + what + Sjis("」が見つかりません。");
}

std::string FindTextNotShiftJis(bool replacement) {
    return replacement
               ? Sjis("置換後の文字列に Shift-JIS で表せない文字があるため、置換できません。")
               : Sjis("検索する文字列に Shift-JIS で表せない文字があるため、検索できません。");
}

std::string ReplacedCount(std::int32_t count) {
    std::string text;
    AppendGrouped(text, count);
    return text + Sjis(" 個の箇所を置換しました。");
}

std::string ReplaceRefused() {
    return Sjis("いまは編集できないため、置換できません。");
}

std::string FindBoxNotCreated() {
    return Sjis("検索ボックスを作成できません。");
}

// --- Daily use: files, the kept text, the folder field ----------------------

std::string NothingToUndoInEditor() {
    return Sjis("元に戻せる操作はありません。");
}

std::string SaveChangesQuestion(const std::string& fileName) {
    return Sjis("「") + fileName + Sjis("」への変更を保存しますか?");
}

std::string SaveButton() {
    // The ampersand makes the next letter the access key in a Win32 label. The letter stands in
    // brackets because the Japanese word has none of its own to underline.
    return Sjis("保存(&S)");
}

std::string DontSaveButton() {
    return Sjis("保存しない(&N)");
}

std::string TextFilesFilter() {
    return Sjis("テキスト ファイル (*.txt)");
}

std::string AllFilesFilter() {
    return Sjis("すべてのファイル (*.*)");
}

// The text tells the user that the window stays open, so the caller must really call off the
// closing when it shows this.
std::string KeepTextFailed(const FileError& error) {
    return Sjis("次の起動のためにテキストを保存できませんでした。ウィンドウは閉じません。\n") +
           FileFailed(error);
}

std::string FolderFieldLabel() {
    return Sjis("メモデータフォルダ");
}

std::string FolderDialogTitle() {
    return Sjis("フォルダの選択");
}

// One literal, joined from its pieces by the compiler and converted in one go; it brings its own
// final line break. It also describes defaults, exit codes and where output goes, so a change to
// the command's behaviour has to be repeated here. Continuation lines are indented with spaces to
// stay under the column of descriptions.
std::string CommandUsage() {
    return Sjis("使い方: qorvex-convert --folder フォルダ [--no-3f] [--no-pace] [--skip-existing]\n"
                "                      [--dry-run] [--strict] [ファイル]\n"
                "レースのテキストを、フォルダのメモファイルに書き込みます。馬の行ごとの記録は\n"
                "開催の馬コメントファイル (MS*.DAT) に、各レースのペースはレース印ファイル\n"
                "(UM*.DAT) に入ります。テキストはファイルから読みます。ファイルがないか \"-\" の\n"
                "ときは標準入力から読みます。Shift-JIS、UTF-8、BOM 付きの UTF-16 のどれでもよく、\n"
                "改行は CR LF でも LF でもかまいません。\n"
                "  --folder フォルダ  メモデータのフォルダ\n"
                "  --no-3f         馬の記録 (前半 3F のタイム) を書き込みません\n"
                "  --no-pace       ペース行からレース印を付けません\n"
                "  --skip-existing メモファイルに既に記録があるレースを書き込みません\n"
                "                  (指定しないと、警告を出してもう一度書き込みます)\n"
                "  --dry-run       ファイルごとに書き込む内容を表示し、何も書き込みません\n"
                "  --strict        馬の行の 3F 欄 (50-53 バイト目) が時計の形でなければ、\n"
                "                  何も書き込みません (指定しないと、その行ごとに警告します)\n"
                "  --help          この説明を表示して終わります\n"
                "  --version       バージョンを表示して終わります\n"
                "終わると \"Complete\" を表示して 0 で終わり、書き込んだ開催・レース・記録・印の\n"
                "数を標準エラーに出します。失敗 (レース見出し行がないテキストを含む) は標準エラー\n"
                "の 1 行で知らせ、メモファイルは変更しません (終了コード 1)。使い方の誤りは\n"
                "終了コード 2 です。\n");
}

std::string CommandStandardInput() {
    return Sjis("標準入力");
}

std::string CommandFolderRequired() {
    return Sjis("--folder でメモデータのフォルダを指定してください");
}

std::string CommandFolderNeedsName() {
    return Sjis("--folder の後にフォルダを指定してください");
}

std::string CommandUnknownOption() {
    // Ends with a colon and a blank because the caller is to append the option itself; the texts
    // below that end the same way expect a file or folder name.
    return Sjis("知らないオプションです: ");
}

std::string CommandTwoInputFiles() {
    return Sjis("入力ファイルは 1 つだけ指定できます");
}

std::string CommandCannotReadInput() {
    return Sjis("入力を読み込めません");
}

std::string CommandCannotOpenFile() {
    return Sjis("入力ファイルを開けません: ");
}

std::string CommandCannotReadFile() {
    return Sjis("入力ファイルを読み込めません: ");
}

std::string CommandFolderNotShiftJis() {
    return Sjis("フォルダ名に Shift-JIS にない文字があります: ");
}

std::string CommandBadCharacter(int line) {
    return AtLine(line) + Sjis(": Shift-JIS にない文字か NUL 文字があります");
}

std::string CommandNoRaces() {
    // The pieces run on as one line: no races found, the remark in brackets with the full stop,
    // then the sentence that nothing was written.
    return NoRacesFound() + Sjis(" (レース見出し行がありません)。") + NothingWritten();
}

std::string CommandWarning() {
    return Sjis("警告: ");
}

std::string CommandOddFigure(int line, const std::string& figure) {
    return AtLine(line) + Sjis(": 3F 欄 (50-53 バイト目) が時計の形ではありません: 「") + figure +
           Sjis("」");
}

// The wording says "besides these", so `count` is the number of lines left over after the ones
// already reported singly, not the total.
std::string CommandMoreOddFigures(int count) {
    return Sjis("ほかに 3F 欄が時計の形ではない行が ") + Count(count) + Sjis(" 行あります");
}

std::string CommandStrictRefused(int count) {
    return Count(count) +
           Sjis(" 行の 3F 欄が時計の形ではないため、何も書き込んでいません (--strict)");
}

// `races` is how many races were written a second time, and `firstLine`, counted from 1, is where
// the first of them stands in the text.
std::string CommandWrittenAgain(int races, int firstLine) {
    return Count(races) +
           Sjis(" レースは既にメモファイルに記録があり、もう一度書き込みました (最初は ") +
           AtLine(firstLine) + Sjis("。--skip-existing を付けるとそのレースを書き込みません)");
}

// Describes one file of a dry run. The two endings are independent of each other, and a file that
// would stay as it is gets a line too, marked "変更なし", whereas RunSummaryList leaves such files
// out.
std::string CommandPlannedFile(const FileOutcome& f, bool changes) {
    std::string line = f.name + Sjis(": 記録 ") + Count(f.records) + Sjis(" 件、印 ") +
                       Count(f.marks) + Sjis(" 件、記録が既にあるレース ") + Count(f.racesPresent);
    if (f.created)
        line += Sjis("、新規ファイル");
    if (!changes)
        line += Sjis("、変更なし");
    return line;
}

std::string CommandPlannedTotal(const RunOutcome& o) {
    return Sjis("開催 ") + Count(o.meetings) + Sjis("、レース ") + Count(o.races) +
           Sjis("。何も書き込んでいません (--dry-run)");
}

std::string CommandWritten(const RunOutcome& o) {
    return Sjis("開催 ") + Count(o.meetings) + Sjis("、レース ") + Count(o.races) +
           Sjis("、記録 ") + Count(o.records) + Sjis(" 件、印 ") + Count(o.marks) +
           Sjis(" 件を書き込みました");
}

// --- Captions, labels and menu texts -----------------------------------------

std::string UndoWord() {
    // Kept apart from the menu text so that the bare word can be used without an access key;
    // MenuUndo adds the key. PasteWord and MenuPaste are split the same way.
    return Sjis("元に戻す");
}
std::string PasteWord() {
    return Sjis("貼り付け");
}
std::string MenuUndo() {
    return UndoWord() + "(&U)";
}
std::string MenuRedo() {
    return Sjis("やり直し(&R)");
}
std::string MenuCut() {
    return Sjis("切り取り(&T)");
}
std::string MenuCopy() {
    return Sjis("コピー(&C)");
}
std::string MenuPaste() {
    return PasteWord() + "(&P)";
}
std::string MenuDelete() {
    return Sjis("削除(&D)");
}
std::string MenuSelectAll() {
    return Sjis("すべて選択(&A)");
}

std::string MainCaption(std::string_view version) {
    // The view is copied into a string first, because + does not join a literal and a string_view.
    return "Qorvex Ver" + std::string(version);
}
std::string FolderHint() {
    return Sjis("ﾒﾓﾃﾞｰﾀﾌｫﾙﾀﾞ");
}
std::string BrowseButton() {
    return "&Browse...";
}
std::string BrowseHint() {
    return Sjis("参照");
}
std::string PasteButton() {
    return "&Paste";
}
std::string UndoButton() {
    return "&Undo";
}
std::string ExecButton() {
    return "&Exec";
}
std::string ExecHint() {
    return Sjis("実行");
}
std::string ClearButton() {
    return "&Clear";
}
std::string ClearHint() {
    return Sjis("消去");
}
std::string FarlongCheck() {
    return Sjis("テン３Fを結果コメントに設定する");
}
std::string PaceCheck() {
    return Sjis("ペースをレース印に設定する");
}

namespace {
// The one place for the word, so the field's label and both replace buttons cannot drift apart.
// Each adds its own access key; the keys of the labels and buttons below differ from one another,
// and a new one should keep it so.
std::string ReplaceWord() {
    return Sjis("置換");
}
} // namespace

std::string FindLabel() {
    return Sjis("検索(&N)");
}
std::string ReplaceLabel() {
    return ReplaceWord() + "(&P)";
}
std::string MatchCaseLabel() {
    return Sjis("大文字と小文字を区別する(&C)");
}
std::string FindNextButton() {
    return Sjis("次を検索(&F)");
}
std::string FindPreviousButton() {
    return Sjis("前を検索(&B)");
}
std::string ReplaceButton() {
    return ReplaceWord() + "(&R)";
}
std::string ReplaceAllButton() {
    return Sjis("すべて") + ReplaceWord() + "(&A)";
}
std::string CloseButton() {
    return Sjis("閉じる");
}

} // namespace qorvex::app::messages
