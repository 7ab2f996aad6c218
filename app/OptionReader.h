#pragma once
// Walks a command's arguments one option at a time: the loop both commands' parsers share.
// Each check that fails writes the error the parser hands back, worded alike for every
// option ("--seeds needs a value", "--seeds takes a count from 1 to 1000, not 'x'").
#include <initializer_list>
#include <string>
#include <vector>

#include "CommandLine.h"

namespace app {

class OptionReader {
public:
    OptionReader(const std::vector<std::string>& args, std::string& error)
        : args_(args), error_(error) {}

    // Moves to the next option; false once every argument is read.
    bool Next();
    const std::string& option() const { return option_; }
    bool Is(const char* name) const { return option() == name; }
    bool IsHelp() const { return Is("--help") || Is("-h"); }

    // The argument after the option.
    bool Value(std::string& out);
    // The same, and it may not be empty: "--data-dir needs a folder".
    bool NonEmptyValue(std::string& out, const char* what);
    // One of `choices`: "--ads takes available, none or fail, not 'x'".
    bool Choice(std::string& out, std::initializer_list<const char*> choices, const char* what);
    // A whole value parsed as a number that `ok` accepts: "--jobs takes a count ..., not 'x'".
    template <class T, class Ok>
    bool Number(T& out, Ok ok, const char* what) {
        std::string v;
        if (!Value(v)) return false;
        if (!ParseNumber(v, out) || !ok(out)) return Refuse(what, v);
        return true;
    }
    template <class T>
    bool Number(T& out, const char* what) {
        return Number(
            out, [](const T&) { return true; }, what);
    }

    // "--x takes <what>, not '<value>'"; always false, for the caller to return.
    bool Refuse(const char* what, const std::string& value);
    // "unknown option '--x'"; always false.
    bool Unknown();

private:
    const std::vector<std::string>& args_;
    std::string& error_;
    size_t next_ = 0;  // the argument Next reads
    std::string option_;
};

}  // namespace app
