#include "Controls.h"

#include "storage/Text.h"
#include "storage/TextOrder.h"

#include <algorithm>

namespace velmora {

void ListPanel::clear()
{
    items_ = {};
    selected_ = -1;
    revision.bump();
}

void ListPanel::hide()
{
    visible = false;
    clear();
}

void ListPanel::setItems(SiteEntries items)
{
    items.sortIgnoringCase();
    items_ = std::move(items);
    selected_ = -1;
    revision.bump();
}

std::string ListPanel::selectedText() const
{
    return selected_ >= 0 ? std::string(items_[static_cast<std::size_t>(selected_)]) : std::string();
}

void FileListBox::setEntries(std::vector<std::string> entries)
{
    sortIgnoringCase(entries);
    entries_ = std::move(entries);
    selected_ = -1;
    revision.bump();
}

std::string FileListBox::selectedEntry() const
{
    return selected_ >= 0 ? entries_[static_cast<std::size_t>(selected_)] : std::string();
}

bool matchesIgnoringCase(std::string_view name, std::string_view pattern)
{
    // A leading '*' makes this a suffix test: "*.dat" accepts "A.DAT". The length check keeps the
    // subtraction from wrapping below zero when the name is shorter than the suffix.
    if (!pattern.empty() && pattern.front() == '*') {
        std::string_view suffix = pattern.substr(1);
        return name.size() >= suffix.size() &&
               upperCase(name.substr(name.size() - suffix.size())) == upperCase(suffix);
    }
    return upperCase(name) == upperCase(pattern);
}

}  // namespace velmora
