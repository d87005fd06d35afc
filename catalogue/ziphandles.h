#pragma once

#include <memory>
#include <string>
#include <zip.h>

// Owners of libzip's objects. libzip keeps pointers to the buffers it is given until zip_close or zip_discard,
// so whoever holds an archive must keep those buffers alive longer than the archive's owner.
namespace ts::zip {

struct ArchiveDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FileClose {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
struct SourceFree {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

// An archive that was not closed explicitly is discarded: nothing of it is written.
using Archive = std::unique_ptr<zip_t, ArchiveDiscard>;
using File = std::unique_ptr<zip_file_t, FileClose>;
using Source = std::unique_ptr<zip_source_t, SourceFree>;

class Error final {
public:
    Error() { zip_error_init(&m_error); }
    ~Error() { zip_error_fini(&m_error); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;

    zip_error_t* get() { return &m_error; }
    // A copy: the text belongs to the error object.
    std::string text() { return zip_error_strerror(&m_error); }

private:
    zip_error_t m_error{};
};

// The text of an error that belongs to an archive or a file, copied before its owner goes.
inline std::string errorText(zip_error_t* error)
{
    return error != nullptr ? std::string(zip_error_strerror(error)) : std::string();
}

} // namespace ts::zip
