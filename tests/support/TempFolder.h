/*
 * Gives a test its own folder from construction to destruction and moves whole files in and out as
 * raw bytes, so CR LF stays untranslated; reading a missing file gives an empty string.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed afterwards.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace qorvex::test {

class TempFolder {
public:
    TempFolder() {
        // Tells apart folders whose names get the same clock value within one process.
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("qorvex-app-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + "-" +
                 std::to_string(++serial));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

    void Write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path path_;
};

} // namespace qorvex::test
