/*
 * Builds a zip in a memory buffer with libzip and hands the finished bytes back as a string.
 * Entries only refer to the caller's bytes until zip_close, which does the packing and writes into
 * the buffer. The buffer is then opened again as a source and read out. A step that fails raises
 * an Error, so the caller gets a whole zip or none.
 */
#include "bake/Archive.h"

#include <zip.h>

#include <memory>

#include "engine/core/Log.h"

namespace dustline::bake {

namespace {

constexpr time_t kFixedTime = 1577836800;  // 2020-01-01, for every file in every bundle

struct SourceDeleter {
    void operator()(zip_source_t* source) const { zip_source_free(source); }
};

bool IsCompressed(const std::string& name) { return name.ends_with(".png") || name.ends_with(".ttf"); }

}  // namespace

std::string WriteArchive(const std::map<std::string, std::string>& files) {
    zip_error_t error;
    zip_error_init(&error);
    std::unique_ptr<zip_source_t, SourceDeleter> buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
    if (!buffer) throw Error("could not start a zip: {}", zip_error_strerror(&error));
    // The archive takes over one reference and gives it up when it closes; this second one keeps
    // the buffer alive for reading back below.
    zip_source_keep(buffer.get());
    zip_t* archive = zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error);
    if (!archive) throw Error("could not start a zip: {}", zip_error_strerror(&error));

    auto fail = [&](const std::string& name) {
        // Copied first, because zip_discard frees the archive that owns the text.
        std::string reason = zip_strerror(archive);
        zip_discard(archive);
        throw Error("could not add {} to a zip: {}", name, reason);
    };
    for (const auto& [name, bytes] : files) {
        // The zip reads from the map's own bytes, which outlive it.
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source) fail(name);
        zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // The archive owns the source only once the add has succeeded.
            zip_source_free(source);
            fail(name);
        }
        auto i = zip_uint64_t(index);
        // The upper 16 bits of the attributes hold the Unix mode, here a regular file with rights
        // 644.
        if (zip_file_set_mtime(archive, i, kFixedTime, 0) < 0 ||
            zip_file_set_external_attributes(archive, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16) < 0 ||
            zip_set_file_compression(archive, i, IsCompressed(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9) < 0)
            fail(name);
    }
    if (zip_close(archive) < 0) {
        std::string reason = zip_strerror(archive);
        zip_discard(archive);
        throw Error("could not finish a zip: {}", reason);
    }

    zip_stat_t stat;
    if (zip_source_stat(buffer.get(), &stat) < 0 || zip_source_open(buffer.get()) < 0)
        throw Error("could not read a zip back");
    std::string bytes(stat.size, '\0');
    zip_int64_t read = zip_source_read(buffer.get(), bytes.data(), stat.size);
    zip_source_close(buffer.get());
    if (read < 0 || zip_uint64_t(read) != stat.size) throw Error("could not read a zip back");
    return bytes;
}

}  // namespace dustline::bake
