#pragma once
// The pieces of the bare Qt programs the saves are measured against: the
// texts taken from plain Qt widgets, the files a save reads, read once, and
// the durable writes it must make, each with its sync, with plain calls (Qt
// has none that syncs a folder).

#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QString;

namespace velmora::bench {

class BenchDir;

// A file whole: open, fstat, read, close.
std::string readOnce(const BenchDir& dir, std::string_view name);

// A bare Qt program's form: line edits holding texts above a push button
// whose click runs save, as the window's buttons run theirs. It is shown
// and active with its first field focused, as an editor opens; a click on
// the button takes the focus from the field, which then paints again, as
// in the window.
class BareForm {
public:
    BareForm(const std::vector<std::string>& texts, std::function<void()> save);
    // Replaces a field's text by typing, as a user does: the field takes the focus.
    void type(std::size_t field, const QString& text);
    // Gives a field the focus, as the form opens on it.
    void focus(std::size_t field);
    std::size_t size() const { return fields_.size(); }
    QString text(std::size_t field) const { return fields_.at(field)->text(); }
    // Makes the form the active window, as it is while the user types in it.
    void activate();
    // A left click on the button.
    void click();

private:
    QWidget window_;
    std::vector<std::unique_ptr<QLineEdit>> fields_;
    QPushButton button_;
};

// A widget's text as the bytes a file holds, padded with spaces or cut to
// width when one is given.
std::string bytesOf(const QString& text, std::size_t width = 0);

// Writes bytes at offset into an existing file and syncs it.
void writeInPlace(const BenchDir& dir, std::string_view name, std::size_t offset, std::string_view bytes);

// Adds bytes at the end of an existing file and syncs it.
void appendDurably(const BenchDir& dir, std::string_view name, std::string_view bytes);

// A file replaced durably: its new contents written piece by piece to a
// new file, which commit syncs, renames over the old one, and the folder
// synced.
class Replacement {
public:
    Replacement(const BenchDir& dir, std::string_view name);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;
    void write(std::string_view bytes);
    void commit();

private:
    const BenchDir& dir_;
    std::string name_;
    int fd_;
    std::size_t size_ = 0;
};

// The same, the new contents given whole.
void replaceDurably(const BenchDir& dir, std::string_view name, std::string_view bytes);

// A save that first makes sure nobody changed the file since it was read:
// name read once and compared with expected, then replaced by bytes, which
// become what the next save expects.
void replaceIfUnchanged(const BenchDir& dir, std::string_view name, std::string& expected, std::string bytes);

}  // namespace velmora::bench
