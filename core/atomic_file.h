// Saving without ever leaving a partial file behind: the bytes go to a new temporary file in
// the target's folder, which replaces the target only once it is complete.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

class SaveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Writes `bytes` to `fileName` atomically; throws SaveError (naming the file) on failure, in
// which case any file that was there before is left as it was.
void WriteFileAtomically(const std::string& fileName, std::span<const std::uint8_t> bytes);
