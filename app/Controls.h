#pragma once
// The window's controls as plain data. The Qt layer builds a widget for each,
// shows what the model holds after every event, and hands what the user typed
// or selected back before the next one. Positions and sizes are in twips.

#include "sites/SiteEntries.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const TwipRect&) const = default;
};

// Counts changes made by the model, so the view redraws only what changed.
class Revision {
public:
    std::uint64_t value() const { return value_; }
    void bump() { ++value_; }

private:
    std::uint64_t value_ = 0;
};

struct Frame;
struct TextBox;

struct Label {
    std::string name;
    std::string caption;
    TwipRect rect;
    const Frame* frame = nullptr;    // the frame it sits in, or the window
    const TextBox* field = nullptr;  // the field it names
};

struct TextBox {
    std::string name;
    TwipRect rect;
    int maxLength = 0;       // limits typing and pasting only; 0 for none
    bool multiLine = false;  // multi-line boxes have a vertical scroll bar and wrap
    int tabIndex = 0;
    bool visible = true;
    std::string accessibleName;  // the caption of the label beside it
    const Frame* frame = nullptr;
    std::function<void()> onDoubleClick;

    const std::string& text() const { return text_; }
    void setText(std::string text) { text_ = std::move(text); revision.bump(); }
    Revision revision;

private:
    std::string text_;
};

struct Button {
    std::string name;
    std::string caption;
    TwipRect rect;
    int tabIndex = 0;
    bool enabled = true;
    const Frame* frame = nullptr;
    std::function<void()> onClick;
};

struct Frame {
    std::string name;
    std::string caption;
    TwipRect rect;
    bool visible = false;
};

// The list panel: items always in ascending order ignoring case.
class ListPanel {
public:
    std::string name;
    TwipRect rect;
    int tabIndex = 0;
    bool visible = false;
    std::function<void()> onDoubleClick;

    const SiteEntries& items() const { return items_; }
    void clear();
    // Hides the panel and lets its entries go: nothing shows them until a
    // list fills it again, and a million sites' entries are 75 MB.
    void hide();
    // Replaces every item, sorted once (stable, so equal texts keep their order).
    void setItems(SiteEntries items);
    int selected() const { return selected_; }
    void select(int index) { selected_ = index >= 0 && index < static_cast<int>(items_.size()) ? index : -1; }
    // The text of the selected item, or empty when none is selected.
    std::string selectedText() const;
    Revision revision;

private:
    SiteEntries items_;
    int selected_ = -1;
};

// The program file list: names of the working directory's files that match
// a pattern, ignoring case.
class FileListBox {
public:
    std::string name;
    std::string pattern;
    std::string tooltip;
    TwipRect rect;
    int tabIndex = 0;
    bool visible = false;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

    const std::vector<std::string>& entries() const { return entries_; }
    void setEntries(std::vector<std::string> entries);
    int selected() const { return selected_; }
    void select(int index) { selected_ = index >= 0 && index < static_cast<int>(entries_.size()) ? index : -1; }
    std::string selectedEntry() const;
    Revision revision;

private:
    std::vector<std::string> entries_;
    int selected_ = -1;
};

struct MenuItem {
    std::string name;
    std::string caption;
    std::function<void()> onClick;
};

struct TopMenu {
    std::string name;
    std::string caption;
    bool enabled = true;
    bool lockable = true;
    std::vector<MenuItem> items;    // empty for a command on the bar itself
    std::function<void()> onClick;  // only for a command on the bar itself
};

// True when a file name matches a pattern of the form "*.ext", ignoring case.
bool matchesIgnoringCase(std::string_view name, std::string_view pattern);

}  // namespace velmora
