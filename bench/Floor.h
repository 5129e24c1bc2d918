#pragma once
// The pieces of the bare Qt programs the saves are measured against: the
// texts taken from plain Qt widgets, the files a save reads, read once, and
// the durable writes it must make, each with its sync, with plain calls (Qt
// has none that syncs a folder).

#include <QPushButton>
#include <QWidget>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

class QString;

namespace velmora::bench {

class BenchDir;

// A file whole: open, fstat, read, close.
std::string readOnce(const BenchDir& dir, std::string_view name);

// A bare Qt program's window with a push button whose click runs save, as
// the window's buttons run theirs.
class BareButton {
public:
    explicit BareButton(std::function<void()> save);
    // A left click on the button.
    void click();

private:
    QWidget window_;
    QPushButton button_{&window_};
};

// A widget's text as the bytes a file holds, padded with spaces or cut to
// width when one is given.
std::string bytesOf(const QString& text, std::size_t width = 0);

// Writes bytes at offset into an existing file and syncs it.
void writeInPlace(const BenchDir& dir, std::string_view name, std::size_t offset, std::string_view bytes);

// Adds bytes at the end of an existing file and syncs it.
void appendDurably(const BenchDir& dir, std::string_view name, std::string_view bytes);

// Writes bytes to a new file, syncs it, renames it over name and syncs the folder.
void replaceDurably(const BenchDir& dir, std::string_view name, std::string_view bytes);

// A save that first makes sure nobody changed the file since it was read:
// name read once and compared with expected, then replaced by bytes, which
// become what the next save expects.
void replaceIfUnchanged(const BenchDir& dir, std::string_view name, std::string& expected, std::string bytes);

}  // namespace velmora::bench
