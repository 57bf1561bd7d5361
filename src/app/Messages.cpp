#include "app/Messages.h"

#include "platform/cp932.h"
#include "platform/systemerror.h"

#include <new>

namespace qorvex::app::messages {
namespace {

std::string Sjis(const std::string& utf8) {
    return cp932::FromUtf8(utf8);
}

// 1234567 as "1,234,567", appended to `out`; made on every caret move, so
// without a string of its own.
void AppendGrouped(std::string& out, std::int32_t n) {
    char digits[16];
    int count = 0;
    auto rest = static_cast<std::uint32_t>(n < 0 ? -static_cast<std::int64_t>(n) : n);
    do {
        digits[count++] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest);
    if (n < 0)
        out += '-';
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
    } catch (const std::exception& e) {
        return e.what();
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
std::string StatusCaret(std::int32_t line, std::int32_t column) {
    static const std::string lineWord = Sjis("行 ");
    static const std::string columnWord = Sjis("  列 ");
    std::string text;
    text.reserve(40);
    text += lineWord;
    AppendGrouped(text, line);
    text += columnWord;
    AppendGrouped(text, column);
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

std::string Count(int n) {
    return std::to_string(n);
}

// File names joined for one line of a message.
std::string Names(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names)
        out += (out.empty() ? ""
                            : "\x81"
                              "A" /* 、 */) +
               name;
    return out;
}

std::string LineCounts(const RunOutcome& o) {
    return "\x83\x8C\x81[\x83X\x8C\xA9\x8Fo\x82\xB5\x8Ds " /* レース見出し行  */ + Count(o.races) +
           "\x81"
           "A\x94n\x82\xCC\x8Ds " /* 、馬の行  */
           + Count(o.horseLines) +
           "\x81"
           "A\x83y\x81[\x83X\x8Ds " /* 、ペース行  */
           + Count(o.paceLines) +
           "\x81"
           "A\x96\xB3\x8E\x8B\x82\xB5\x82\xBD\x8Ds " /* 、無視した行  */
           + Count(o.ignoredLines);
}

std::string Reason(const RunError& e) {
    const std::string quoted = "\"" + e.Detail() + "\"";
    switch (e.Kind()) {
    case RunErrorKind::UnusableFileName:
        return "\x82\xB1\x82\xCC\x83\x8C\x81["
               "\x83X\x8C\xA9\x8Fo\x82\xB5\x8Ds\x82\xA9\x82\xE7\x8D\xEC\x82\xE7\x82\xEA\x82\xE9\x83"
               "t\x83@\x83"
               "C\x83\x8B\x96\xBC " /* このレース見出し行から作られるファイル名  */
               + quoted +
               " \x82\xCD\x8Eg\x82\xA6\x82\xDC\x82\xB9\x82\xF1\x81"
               "B" /*  は使えません。 */;
    case RunErrorKind::HorseBeforeHeader:
        return "\x8D\xC5\x8F\x89\x82\xCC\x83\x8C\x81["
               "\x83X\x8C\xA9\x8Fo\x82\xB5\x8Ds\x82\xE6\x82\xE8\x91O\x82\xC9\x94n\x82\xCC\x8Ds\x82"
               "\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81"
               "B" /* 最初のレース見出し行より前に馬の行があります。 */;
    case RunErrorKind::HorseNumber:
        return "\x94n\x94\xD4 " /* 馬番  */ + quoted +
               " (4-5 \x83o\x83"
               "C\x83g\x96\xDA) "
               "\x82\xAA\x90\x94\x8E\x9A\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1"
               "\x81"
               "B" /*  (4-5 バイト目) が数字ではありません。 */;
    case RunErrorKind::PaceBeforeHeader:
        return "\x8D\xC5\x8F\x89\x82\xCC\x83\x8C\x81["
               "\x83X\x8C\xA9\x8Fo\x82\xB5\x8Ds\x82\xE6\x82\xE8\x91O\x82\xC9\x83y\x81["
               "\x83X\x8Ds\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81"
               "B" /* 最初のレース見出し行より前にペース行があります。 */;
    case RunErrorKind::MeetingDay:
        return "\x83\x8C\x81[\x83X\x8C\xA9\x8Fo\x82\xB5\x8Ds\x82\xCC\x8AJ\x8D\xC3\x93\xFA " /* レース見出し行の開催日
                                                                                             */
               + quoted +
               " \x82\xAA\x90\x94\x8E\x9A\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1"
               "\x81"
               "B" /*  が数字ではありません。 */;
    case RunErrorKind::RaceNumber:
        return "\x83\x8C\x81[\x83X\x8C\xA9\x8Fo\x82\xB5\x8Ds\x82\xCC\x83\x8C\x81["
               "\x83X\x94\xD4\x8D\x86 " /* レース見出し行のレース番号  */
               + quoted +
               " \x82\xAA\x90\x94\x8E\x9A\x82\xC5\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1"
               "\x81"
               "B" /*  が数字ではありません。 */;
    case RunErrorKind::NoMarkLine:
        return "\x82\xB1\x82\xCC\x8AJ\x8D\xC3\x93\xFA\x82\xC6\x83\x8C\x81[\x83X\x94\xD4\x8D\x86 (" /* この開催日とレース番号 ( */
               + e.Detail() +
               ") \x82\xCD\x83\x8C\x81[\x83X\x88\xF3\x83t\x83@\x83"
               "C\x83\x8B\x82\xC9\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1 (1-8 \x93\xFA\x96\xDA\x81"
               "A1-12 R)\x81"
               "B" /* ) はレース印ファイルにありません (1-8 日目、1-12 R)。 */;
    case RunErrorKind::File:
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

// Win32 error codes, as the system's headers name them.
enum : std::uint32_t {
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kNotEnoughMemory = 8,
    kOutOfMemory = 14,
    kInvalidDrive = 15,
    kWriteProtect = 19,
    kNotReady = 21,
    kCrc = 23,
    kSharingViolation = 32,
    kLockViolation = 33,
    kHandleDiskFull = 39,
    kBadNetPath = 53,
    kNetNameDeleted = 64,
    kBadNetName = 67,
    kFileExists = 80,
    kDiskFull = 112,
    kInvalidName = 123,
    kAlreadyExists = 183,
    kFileNameTooLong = 206,
    kDirectory = 267,
    kDeviceNotConnected = 1167,
    kNetworkUnreachable = 1231,
};

struct KnownReason {
    std::uint32_t code;
    const char* utf8;
};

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
    return std::to_string(line) + " \x8Ds\x96\xDA" /*  行目 */;
}

// --- File errors ------------------------------------------------------------

namespace {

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
    }
    return Sjis("ファイルを扱えません");
}

// Why a file operation failed: from the system's code when there is one,
// else the program's own reasons in Japanese; other words as they come.
std::string FailureReason(const std::string& reason, std::uint32_t systemCode = 0) {
    if (systemCode != 0)
        return SystemReason(systemCode);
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
    if (!reason.empty() || systemCode != 0)
        text += " (" + FailureReason(reason, systemCode) + ")";
    return text;
}

std::string FileFailed(const FileError& e) {
    return FileFailed(e.Operation(), e.Path(), e.Reason(), 0, e.SystemCode());
}

// --- Exec -------------------------------------------------------------------

std::string AskForFolder() {
    return "\x83\x81\x83\x82\x83"
           "f\x81[\x83^\x83t\x83H\x83\x8B\x83_"
           "\x82\xF0\x93\xFC\x97\xCD\x82\xB5\x82\xC4\x82\xAD\x82\xBE\x82\xB3\x82\xA2\x81"
           "B" /* メモデータフォルダを入力してください。 */;
}

std::string RunStopped(const RunError& e) {
    // Nothing of the text was read: there is no line to name.
    if (e.LineNumber() <= 0)
        return Reason(e) + "\n" + Sjis("メモファイルには何も書き込んでいません。");
    return AtLine(e.LineNumber()) +
           "\x82\xC5\x83G\x83\x89\x81["
           "\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xC1\x82\xBD\x82\xBD\x82\xDF\x81"
           "A\x83\x81\x83\x82\x83t\x83@\x83"
           "C\x83\x8B\x82\xC9\x82\xCD\x89\xBD\x82\xE0\x8F\x91\x82\xAB\x8D\x9E\x82\xF1\x82\xC5\x82"
           "\xA2\x82\xDC\x82\xB9\x82\xF1\x81"
           "B\n\x8Ds: " /* でエラーが見つかったため、メモファイルには何も書き込んでいません。\n行:
                         */
           + e.LineText() + "\n" + Reason(e);
}

std::string CommitFailed(const CommitError& e) {
    std::string text = "\x83\x81\x83\x82\x83t\x83@\x83"
                       "C\x83\x8B\x82\xF0\x8F\x91\x82\xAB\x8D\x9E\x82\xDF\x82\xDC\x82\xB9\x82\xF1"
                       "\x82\xC5\x82\xB5\x82\xBD: " /* メモファイルを書き込めませんでした:  */
                       + e.Cause().Path() + " (" +
                       FailureReason(e.Cause().Reason(), e.Cause().SystemCode()) + ")\n";
    if (e.InBackup())
        text += "\x8C\xB3\x82\xC9\x96\xDF\x82\xB7\x82\xBD\x82\xDF\x82\xCC\x83o\x83"
                "b\x83N\x83"
                "A\x83"
                "b\x83v\x82\xF0\x95\xDB\x91\xB6\x82\xC5\x82\xAB\x82\xC8\x82\xA9\x82\xC1\x82\xBD\x82"
                "\xBD\x82\xDF\x81"
                "A" /* 元に戻すためのバックアップを保存できなかったため、 */;
    if (e.Replaced().empty())
        return text + "\x83\x81\x83\x82\x83t\x83@\x83"
                      "C\x83\x8B\x82\xCD\x95\xCF\x8DX\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82"
                      "\xB9\x82\xF1\x81"
                      "B" /* メモファイルは変更されていません。 */;
    return text +
           "\x8E\x9F\x82\xCC\x83t\x83@\x83"
           "C\x83\x8B\x82\xCD\x90V\x82\xB5\x82\xA2\x93\xE0\x97"
           "e\x82\xC9\x92u\x82\xAB\x8A\xB7\x82\xA6\x8D\xCF\x82\xDD\x82\xC5\x82\xB7: " /* 次のファイルは新しい内容に置き換え済みです:
                                                                                       */
           + Names(e.Replaced()) +
           "\n\x82\xD9\x82\xA9\x82\xCC\x83t\x83@\x83"
           "C\x83\x8B\x82\xCD\x95\xCF\x8DX\x82\xB3\x82\xEA\x82\xC4\x82\xA2\x82\xDC\x82\xB9\x82\xF1"
           "\x81"
           "B" /* \nほかのファイルは変更されていません。 */;
}

std::string RunFailed(const std::string& what) {
    return "\x8E\xC0\x8Ds\x82\xC5\x82\xAB\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82\xBD: " /* 実行できませんでした:
                                                                                              */
           + what;
}

std::string RunSummary(const RunOutcome& o) {
    std::string text = "Complete";
    for (const FileOutcome& f : o.files) {
        text += "\n" + f.name + ": \x8BL\x98^ " /* : 記録  */ + Count(f.records) +
                " \x8C\x8F\x81"
                "A\x88\xF3 " /*  件、印  */
                + Count(f.marks) + " \x8C\x8F" /*  件 */;
        if (f.created)
            text += " (\x90V\x8BK)" /*  (新規) */;
    }
    text += "\n\x8D\x87\x8Cv: \x8BL\x98^ " /* \n合計: 記録  */ + Count(o.records) +
            " \x8C\x8F\x81"
            "A\x88\xF3 " /*  件、印  */
            + Count(o.marks) + " \x8C\x8F" /*  件 */ + "\n" + LineCounts(o);
    if (o.skippedRaces > 0)
        text +=
            "\n\x8BL\x98^"
            "\x82\xAA\x8A\xF9\x82\xC9\x82\xA0\x82\xE9\x82\xBD\x82\xDF\x8F\x91\x82\xAB\x8D\x9E"
            "\x82\xDC\x82\xC8\x82\xA9\x82\xC1\x82\xBD\x83\x8C\x81[\x83X: " /* \n記録が既にあるため書き込まなかったレース:
                                                                            */
            + Count(o.skippedRaces);
    return text;
}

std::string NoRaces(const RunOutcome& o) {
    return "\x83\x8C\x81["
           "\x83X\x82\xAA\x8C\xA9\x82\xC2\x82\xA9\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5"
           "\x82\xBD" /* レースが見つかりませんでした */
           + std::string("\n") + LineCounts(o) +
           "\n\x83\x81\x83\x82\x83t\x83@\x83"
           "C\x83\x8B\x82\xC9\x82\xCD\x89\xBD\x82\xE0\x8F\x91\x82\xAB\x8D\x9E\x82\xF1\x82\xC5\x82"
           "\xA2\x82\xDC\x82\xB9\x82\xF1\x81"
           "B" /* \nメモファイルには何も書き込んでいません。 */;
}

std::string ExistingRacesQuestion(const RunPlan& plan) {
    const ExistingRace& first = plan.existing.front();
    return "\x82\xB1\x82\xCC\x83"
           "e\x83L\x83X\x83g\x82\xCC " /* このテキストの  */
           + Count(static_cast<int>(plan.existing.size())) +
           " \x83\x8C\x81[\x83X\x82\xCD\x81"
           "A\x8A\xF9\x82\xC9\x83\x81\x83\x82\x83t\x83@\x83"
           "C\x83\x8B\x82\xC9\x8BL\x98^\x82\xAA\x82\xA0\x82\xE8\x82\xDC\x82\xB7\x81"
           "B\n\x8D\xC5\x8F\x89\x82\xCC\x83\x8C\x81[\x83X: " /*  レースは、既にメモファイルに記録があります。\n最初のレース:
                                                              */
           + AtLine(first.line) + " " + first.header + " (" + first.file + ")\n\n" +
           "\x81u\x82\xE0\x82\xA4\x88\xEA\x93x\x8F\x91\x82\xAB\x8D\x9E\x82\xDE\x81v: "
           "\x8D\xA1\x82\xDC\x82\xC5\x82\xC7\x82\xA8\x82\xE8\x81"
           "A\x90V\x82\xB5\x82\xA2\x8BL\x98^"
           "\x82\xF0\x91O\x82\xC9\x92\xC7\x89\xC1\x82\xB5\x82\xDC\x82\xB7\x81"
           "B\n" /* 「もう一度書き込む」: 今までどおり、新しい記録を前に追加します。\n */
           + "\x81u\x90V\x82\xB5\x82\xA2\x83\x8C\x81[\x83X\x82\xBE\x82\xAF\x81v: "
             "\x82\xDC\x82\xBE\x8BL\x98^\x82\xCC\x82\xC8\x82\xA2\x83\x8C\x81["
             "\x83X\x82\xBE\x82\xAF\x82\xF0\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x82\xDC\x82\xB7\x81"
             "B" /* 「新しいレースだけ」: まだ記録のないレースだけを書き込みます。 */;
}

std::string WriteAgainButton() {
    return "\x82\xE0\x82\xA4\x88\xEA\x93x\x8F\x91\x82\xAB\x8D\x9E\x82\xDE" /* もう一度書き込む */;
}

std::string OnlyNewButton() {
    return "\x90V\x82\xB5\x82\xA2\x83\x8C\x81[\x83X\x82\xBE\x82\xAF" /* 新しいレースだけ */;
}

std::string CancelButton() {
    return "\x83L\x83\x83\x83\x93\x83Z\x83\x8B" /* キャンセル */;
}

std::string Progress(int done, int total, bool writing) {
    if (writing)
        return "\x8F\x91\x82\xAB\x8D\x9E\x82\xDD\x92\x86..." /* 書き込み中... */;
    return Count(done) + " / " + Count(total) + " \x8Ds" /*  行 */;
}

// --- Undo Exec --------------------------------------------------------------

std::string UndoExecCommand() {
    return "Exec \x82\xF0\x8C\xB3\x82\xC9\x96\xDF\x82\xB7" /* Exec を元に戻す */;
}

std::string ConfirmUndoExec() {
    return "\x92\xBC\x91O\x82\xCC Exec "
           "\x82\xC5\x8F\x91\x82\xAB\x8D\x9E\x82\xF1\x82\xBE\x83\x81\x83\x82\x83t\x83@\x83"
           "C\x83\x8B\x82\xF0\x81"
           "A\x8F\x91\x82\xAB\x8D\x9E\x82\xDE\x91O\x82\xCC\x93\xE0\x97"
           "e\x82\xC9\x96\xDF\x82\xB5\x82\xDC\x82\xB7\x82\xA9?" /* 直前の Exec
                                                                   で書き込んだメモファイルを、書き込む前の内容に戻しますか?
                                                                 */
        ;
}

std::string NothingToUndo() {
    return "\x8C\xB3\x82\xC9\x96\xDF\x82\xB9\x82\xE9 Exec "
           "\x82\xCD\x82\xA0\x82\xE8\x82\xDC\x82\xB9\x82\xF1\x81"
           "B" /* 元に戻せる Exec はありません。 */;
}

std::string UndoSummary(const UndoOutcome& o) {
    std::string text = "Exec \x82\xF0\x8C\xB3\x82\xC9\x96\xDF\x82\xB5\x82\xDC\x82\xB5\x82\xBD\x81"
                       "B" /* Exec を元に戻しました。 */;
    if (!o.restored.empty())
        text += "\n\x8C\xB3\x82\xC9\x96\xDF\x82\xB5\x82\xBD\x83t\x83@\x83"
                "C\x83\x8B: " /* \n元に戻したファイル:  */
                + Names(o.restored);
    if (!o.removed.empty())
        text += "\nExec "
                "\x82\xAA\x8D\xEC\x82\xC1\x82\xBD\x82\xBD\x82\xDF\x8D\xED\x8F\x9C\x82\xB5\x82\xBD"
                "\x83t\x83@\x83"
                "C\x83\x8B: " /* \nExec が作ったため削除したファイル:  */
                + Names(o.removed);
    if (!o.leftAlone.empty())
        text += "\n\x82\xBB\x82\xCC\x8C\xE3\x82\xC9\x95\xCF\x8DX\x82\xB3\x82\xEA\x82\xC4\x82\xA2"
                "\x82\xBD\x82\xBD\x82\xDF\x81"
                "A\x82\xBB\x82\xCC\x82\xDC\x82\xDC\x82\xC9\x82\xB5\x82\xBD\x83t\x83@\x83"
                "C\x83\x8B: " /* \nその後に変更されていたため、そのままにしたファイル:  */
                + Names(o.leftAlone);
    return text;
}

std::string UndoFailed(const std::string& what) {
    return "Exec "
           "\x82\xF0\x8C\xB3\x82\xC9\x96\xDF\x82\xB9\x82\xDC\x82\xB9\x82\xF1\x82\xC5\x82\xB5\x82"
           "\xBD: " /* Exec を元に戻せませんでした:  */
           + what;
}

// --- Find and replace ---------------------------------------------------------

std::string FindWrapped(bool forward) {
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

} // namespace qorvex::app::messages
