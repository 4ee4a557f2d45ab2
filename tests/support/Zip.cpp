/*
 * Builds the archive with libzip, which reads the sources and writes the file only in zip_close.
 */
#include "support/Zip.h"

#include <zip.h>

#include "engine/core/Log.h"

namespace dustline {

void WriteZip(const std::string& path, const std::map<std::string, std::string>& files) {
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip) throw Error("cannot create {}", path);
    for (const auto& [name, bytes] : files) {
        // The final 0 leaves the bytes with the caller, so the map must stay unchanged until the
        // close.
        zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
        zip_int64_t index = zip_file_add(zip, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A source belongs to the archive only once it has been added.
            zip_source_free(source);
            zip_discard(zip);
            throw Error("cannot add {} to {}", name, path);
        }
        zip_set_file_compression(zip, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    if (zip_close(zip) != 0) {
        // A failed close leaves the archive open, so it still has to be discarded.
        zip_discard(zip);
        throw Error("cannot write {}", path);
    }
}

}  // namespace dustline
