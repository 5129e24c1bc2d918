/*
 * Hands the contents to replaceFile and rebuilds any failure under the requested name, keeping its
 * reason.
 */
#include "SaveFile.h"

#include "storage/WholeFile.h"

namespace velmora {

Status saveFile(FileSystem& fs, const std::string& name, std::string_view contents)
{
    Status replaced = replaceFile(fs, name, contents);
    if (!replaced)
        return IoError{name, "save", replaced.error().reason};
    return replaced;
}

}  // namespace velmora
