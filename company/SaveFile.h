#pragma once
// Saving a whole file from the window's texts.

#include "storage/FileSystem.h"

#include <string>
#include <string_view>

namespace velmora {

// Replaces the file atomically. A failure is told against the file being
// saved: the temporary file and the directory sync behind it mean nothing to
// the user, who only needs to know that this file was not saved and why.
Status saveFile(FileSystem& fs, const std::string& name, std::string_view contents);

}  // namespace velmora
