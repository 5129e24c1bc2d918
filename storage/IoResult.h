#pragma once
// What a failed file operation tells the user: which file, what was being
// done to it, and the system's own reason.

#include "ProgramFault.h"

#include <string>
#include <utility>
#include <variant>

namespace velmora {

struct IoError {
    std::string file;    // plain name in the working directory
    std::string action;  // "open", "read", "write", "sync", "rename", "remove", ...
    std::string reason;  // the system's text, e.g. "No space left on device"
    // The change was made, and only what action names went wrong after it
    // ("the folder could not be synced"): told, but no failure.
    bool tookEffect = false;
    // The reason is a whole message of its own (a folder lock that could not
    // be taken), told as it is.
    bool whole = false;
};

// The one wording every command uses to report a failed file operation.
std::string describe(const IoError& error);

// A success, a failure, or a success with something the user must be told
// (an error that took effect).
class [[nodiscard]] Status {
public:
    Status() = default;
    Status(IoError error) : error_(std::move(error)), failed_(!error_.tookEffect), noted_(error_.tookEffect) {}
    static Status success() { return {}; }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    // A success that still has something to tell, in error().
    bool noted() const { return noted_; }
    const IoError& error() const { return error_; }

private:
    IoError error_;
    bool failed_ = false;
    bool noted_ = false;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(IoError error) : value_(std::move(error)) {}
    // Only a failure carries over; a success has no value to give, and
    // taking one for a result is a fault in the caller.
    explicit Result(const Status& failed) : value_(errorOf(failed)) {}

    bool ok() const { return std::holds_alternative<T>(value_); }
    explicit operator bool() const { return ok(); }
    T& value() { return std::get<T>(value_); }
    const T& value() const { return std::get<T>(value_); }
    T& operator*() { return value(); }
    const T& operator*() const { return value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }
    const IoError& error() const { return std::get<IoError>(value_); }
    Status status() const { return ok() ? Status{} : Status{error()}; }

private:
    static const IoError& errorOf(const Status& failed)
    {
        if (failed.ok())
            programFault("a successful Status was taken for a failed Result");
        return failed.error();
    }

    std::variant<T, IoError> value_;
};

}  // namespace velmora
