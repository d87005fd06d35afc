#pragma once

#include <stdexcept>
#include <string>

namespace ts {

// Raised when a settings, catalogue or package file cannot be written; the old file stays as it was.
class WriteError : public std::runtime_error {
public:
    explicit WriteError(const std::string& path);

    const std::string& path() const { return m_path; }

private:
    std::string m_path;
};

} // namespace ts
