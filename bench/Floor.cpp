/*
 * Drives a bare Qt form by simulated keys and clicks, and reads and writes files by name in a
 * BenchDir with POSIX calls. A whole-file save goes through Replacement: its pieces are written to
 * a temporary file, which takes the old file's name once it is synced. A failed open, write, sync
 * or rename throws std::runtime_error.
 */
#include "Floor.h"

#include "BenchData.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <QVBoxLayout>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace velmora::bench {

namespace {

int openOrThrow(const std::string& path, int flags)
{
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    return fd;
}

void writeAll(int fd, std::size_t offset, std::string_view bytes)
{
    // pwrite may take fewer bytes than offered, so the loop goes on with the rest: if 200 of 300
    // bytes at offset 1000 are taken, the next call writes 100 at 1200.
    while (!bytes.empty()) {
        ssize_t put = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (put <= 0)
            throw std::runtime_error("cannot write");
        bytes.remove_prefix(static_cast<std::size_t>(put));
        offset += static_cast<std::size_t>(put);
    }
}

void syncOrThrow(int fd)
{
    if (::fsync(fd) != 0)
        throw std::runtime_error("cannot sync");
}

}  // namespace

std::string readOnce(const BenchDir& dir, std::string_view name)
{
    int fd = openOrThrow(dir.file(name), O_RDONLY);
    struct stat info {};
    ::fstat(fd, &info);
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (got <= 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    ::close(fd);
    // Cuts off the zero filler if the file ended before the size fstat gave.
    bytes.resize(done);
    return bytes;
}

// texts needs at least one entry, since focus(0) throws on an empty form. The fields and the
// button are children of window_ but owned by members declared after it, so they are destroyed
// first and Qt does not delete them again.
BareForm::BareForm(const std::vector<std::string>& texts, std::function<void()> save)
{
    auto* layout = new QVBoxLayout(&window_);
    for (const std::string& text : texts) {
        fields_.push_back(std::make_unique<QLineEdit>(QString::fromLatin1(text.c_str()), &window_));
        layout->addWidget(fields_.back().get());
    }
    button_.setParent(&window_);
    button_.setText(QStringLiteral("Save"));
    layout->addWidget(&button_);
    QObject::connect(&button_, &QPushButton::clicked, &window_, std::move(save));
    window_.show();
    activate();
    focus(0);
}

void BareForm::activate()
{
    window_.activateWindow();
    if (!QTest::qWaitForWindowActive(&window_))
        throw std::runtime_error("the bare form did not become active");
}

void BareForm::type(std::size_t field, const QString& text)
{
    focus(field);
    // Ctrl+A selects the old text, so that the first key typed replaces it.
    QTest::keyClick(fields_.at(field).get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(fields_.at(field).get(), text);
}

void BareForm::focus(std::size_t field)
{
    fields_.at(field)->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
}

void BareForm::click() { QTest::mouseClick(&button_, Qt::LeftButton); }

std::string bytesOf(const QString& text, std::size_t width)
{
    const QByteArray latin1 = text.toLatin1();
    std::string bytes(latin1.constData(), static_cast<std::size_t>(latin1.size()));
    if (width)
        bytes.resize(width, ' ');
    return bytes;
}

void writeInPlace(const BenchDir& dir, std::string_view name, std::size_t offset, std::string_view bytes)
{
    int fd = openOrThrow(dir.file(name), O_RDWR);
    writeAll(fd, offset, bytes);
    syncOrThrow(fd);
    ::close(fd);
}

void appendDurably(const BenchDir& dir, std::string_view name, std::string_view bytes)
{
    int fd = openOrThrow(dir.file(name), O_WRONLY | O_APPEND);
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot append");
    syncOrThrow(fd);
    ::close(fd);
}

// The temporary name is fixed, so only one Replacement at a time can work in a folder. dir is kept
// by reference and must outlive it.
Replacement::Replacement(const BenchDir& dir, std::string_view name)
    : dir_(dir), name_(name), fd_(openOrThrow(dir.file("floor.tmp"), O_WRONLY | O_CREAT | O_TRUNC))
{
}

Replacement::~Replacement() { ::close(fd_); }

void Replacement::write(std::string_view bytes)
{
    // size_ is where the next piece goes: after pieces of 200 and 50 bytes it is 250.
    writeAll(fd_, size_, bytes);
    size_ += bytes.size();
}

void Replacement::commit()
{
    // The contents are synced before the rename, so that after a crash the name does not lead to
    // unsaved data. The folder is synced last, because the rename is itself a change to the
    // folder.
    syncOrThrow(fd_);
    if (::rename(dir_.file("floor.tmp").c_str(), dir_.file(name_).c_str()) != 0)
        throw std::runtime_error("cannot rename");
    int folder = openOrThrow(dir_.path(), O_RDONLY | O_DIRECTORY);
    syncOrThrow(folder);
    ::close(folder);
}

void replaceDurably(const BenchDir& dir, std::string_view name, std::string_view bytes)
{
    Replacement replacement(dir, name);
    replacement.write(bytes);
    replacement.commit();
}

void replaceIfUnchanged(const BenchDir& dir, std::string_view name, std::string& expected, std::string bytes)
{
    if (readOnce(dir, name) != expected)
        throw std::runtime_error("changed since it was read");
    replaceDurably(dir, name, bytes);
    // Reached only when the replacement succeeded; after a throw, expected still holds the old
    // contents.
    expected = std::move(bytes);
}

}  // namespace velmora::bench
