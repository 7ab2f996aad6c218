#include "ContentProblems.h"

namespace app {

void ContentProblems::SetAssetsRoot(std::string root) {
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    root_ = std::move(root);
}

void ContentProblems::Add(const std::string& where, const std::string& field,
                          const std::string& what) {
    lines_.push_back(field.empty() ? where + ": " + what : where + ": " + field + ": " + what);
}

void ContentProblems::AddLoadError(const std::string& where, const std::string& message) {
    // The loaders name files by their full path; a content path is what the author knows.
    std::string text = message;
    if (!root_.empty()) {
        const std::string prefix = root_ + "/";
        for (size_t at = text.find(prefix); at != std::string::npos; at = text.find(prefix, at)) {
            text.erase(at, prefix.size());
        }
    }
    if (text.rfind(where, 0) == 0) {
        lines_.push_back(text);
    } else {
        lines_.push_back(where + ": " + text);
    }
}

}  // namespace app
