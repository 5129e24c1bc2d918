#include "CompanyFile.h"

#include "storage/LineFile.h"

#include <algorithm>

namespace velmora {

std::string companyFileText(const std::vector<std::string_view>& values)
{
    std::string text;
    for (std::string_view value : values)
        text += lineValue(value);
    return text;
}

Result<std::vector<std::string>> readFirstLines(FileSystem& fs, const std::string& name,
                                                std::size_t count)
{
    constexpr std::size_t chunk = 4096;
    auto handle = fs.open(name, OpenMode::Read);
    if (!handle)
        return handle.error();
    OpenFile file(fs, *handle);

    std::string head;
    std::size_t lineEnds = 0;
    while (lineEnds < count) {
        std::size_t start = head.size();
        head.resize(start + chunk);
        auto got = fs.readAt(file.handle(), start, head.data() + start, chunk);
        if (!got)
            return got.error();
        head.resize(start + *got);
        lineEnds += static_cast<std::size_t>(std::count(head.begin() + static_cast<std::ptrdiff_t>(start),
                                                        head.end(), '\n'));
        if (*got < chunk)
            break;
    }

    std::vector<std::string> lines;
    LineReader reader(head);
    while (lines.size() < count && !reader.atEnd())
        lines.emplace_back(reader.next());
    return lines;
}

}  // namespace velmora
