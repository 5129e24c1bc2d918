#pragma once
// Where an export's text goes, as with any command-line tool: into what the
// name is. A pipe, a terminal or another device is written into; a name of
// this process's own standard output or error (/dev/stdout, /dev/stderr, a
// link to one) writes into that stream, where it stands, so that
// "-o /dev/stderr 2>>log" adds to the log. Only a regular file, or a name
// with nothing under it yet, is replaced atomically.

#include "storage/IoResult.h"

#include <string>
#include <string_view>

namespace velmora::pad {

enum class Destination { StandardOutput, StandardError, Device, File };

// The file is named as shown when it cannot be looked at.
Result<Destination> destinationOf(const std::string& path, const std::string& shown);

// Writes the text into the device, pipe or terminal at path.
Status writeIntoDevice(const std::string& path, const std::string& shown, std::string_view text);

}  // namespace velmora::pad
