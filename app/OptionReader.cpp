#include "OptionReader.h"

namespace app {

bool OptionReader::Next() {
    if (next_ >= args_.size()) return false;
    option_ = args_[next_++];
    return true;
}

bool OptionReader::Value(std::string& out) {
    if (next_ >= args_.size()) {
        error_ = option_ + " needs a value";
        return false;
    }
    out = args_[next_++];
    return true;
}

bool OptionReader::NonEmptyValue(std::string& out, const char* what) {
    if (!Value(out)) return false;
    if (out.empty()) {
        error_ = option_ + " needs " + what;
        return false;
    }
    return true;
}

bool OptionReader::Choice(std::string& out, std::initializer_list<const char*> choices,
                          const char* what) {
    std::string v;
    if (!Value(v)) return false;
    for (const char* c : choices) {
        if (v == c) {
            out = v;
            return true;
        }
    }
    return Refuse(what, v);
}

bool OptionReader::Refuse(const char* what, const std::string& value) {
    error_ = option_ + " takes " + what + ", not '" + value + "'";
    return false;
}

bool OptionReader::Unknown() {
    error_ = "unknown option '" + option_ + "'";
    return false;
}

}  // namespace app
