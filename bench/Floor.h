#pragma once
// The pieces of the write floors the saves are measured against: the files a
// save reads, read once with plain system calls, and the durable writes it
// must make, each with its sync, done the plainest way.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace velmora::bench {

class BenchDir;

// Reads each file whole: open, fstat, read, close. Returns the bytes read.
std::size_t readOnce(const BenchDir& dir, std::initializer_list<std::string_view> names);

// Reads the names of the folder's entries once. Returns their count.
std::size_t listOnce(const BenchDir& dir);

// Writes bytes at offset into an existing file and syncs it.
void writeInPlace(const BenchDir& dir, std::string_view name, std::size_t offset, std::string_view bytes);

// Adds bytes at the end of an existing file and syncs it.
void appendDurably(const BenchDir& dir, std::string_view name, std::string_view bytes);

// Writes bytes to a new file, syncs it, renames it over name and syncs the folder.
void replaceDurably(const BenchDir& dir, std::string_view name, std::string_view bytes);

}  // namespace velmora::bench
