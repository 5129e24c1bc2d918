#include "PadOutput.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmora::pad {

namespace {

bool isSameFile(int descriptor, const struct stat& file)
{
    struct stat stream {};
    return ::fstat(descriptor, &stream) == 0 && stream.st_dev == file.st_dev && stream.st_ino == file.st_ino;
}

}  // namespace

Result<Destination> destinationOf(const std::string& path, const std::string& shown)
{
    struct stat target {};
    if (::stat(path.c_str(), &target) != 0) {
        // Nothing there yet (or a link to nothing, which the replace refuses).
        if (errno == ENOENT)
            return Destination::File;
        return IoError{shown, "write to", std::strerror(errno)};
    }
    if (isSameFile(STDOUT_FILENO, target))
        return Destination::StandardOutput;
    if (isSameFile(STDERR_FILENO, target))
        return Destination::StandardError;
    // A directory goes to the replace too, which names it as what it is.
    if (S_ISREG(target.st_mode) || S_ISDIR(target.st_mode))
        return Destination::File;
    return Destination::Device;
}

Status writeIntoDevice(const std::string& path, const std::string& shown, std::string_view text)
{
    // No O_CREAT and no O_TRUNC: a device is there already and has nothing to cut.
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return IoError{shown, "open", std::strerror(errno)};
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            const int error = written < 0 ? errno : EIO;
            ::close(fd);
            return IoError{shown, "write to", std::strerror(error)};
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    if (::close(fd) != 0 && errno != EINTR)
        return IoError{shown, "write to", std::strerror(errno)};
    return {};
}

}  // namespace velmora::pad
