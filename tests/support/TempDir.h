#pragma once
// A scratch folder under /tmp, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bh::test {

class TempDir {
public:
    TempDir() {
        char pattern[] = "/tmp/bh-test-XXXXXX";
        const char* made = mkdtemp(pattern);
        path_ = made ? made : "";
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace bh::test
