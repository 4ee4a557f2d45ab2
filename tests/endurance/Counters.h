/*
 * Takes a snapshot of resource counts in the running process, so that two moments of a long run
 * can be compared. Now gathers the engine's own counters together with heap and resident memory,
 * and Describe turns them into one line of text.
 */
#pragma once

#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <string>

#include "engine/render/GpuResources.h"
#include "engine/scene/Scenes.h"
#include "mvc/Dispatcher.h"

#if defined(__SANITIZE_ADDRESS__)
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace dustline {

/// What hours of play must not pile up.
struct Counters {
    int objects = 0;     // live scene objects
    int listeners = 0;   // on every dispatcher
    int gpuObjects = 0;  // buffers and textures of meshes and pictures
    long heapBytes = 0;  // allocated and not yet freed
    long residentKiB = 0;

    static Counters Now() {
        Counters now;
        now.objects = Scenes::ObjectCount();
        now.listeners = Dispatcher::TotalListeners();
        now.gpuObjects = Gpu::LiveObjects();
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer replaces the C library's allocator, so the heap figure has to come from
        // its own runtime.
        now.heapBytes = long(__sanitizer_get_current_allocated_bytes());
#else
        now.heapBytes = long(mallinfo2().uordblks);
#endif
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            long size = 0, resident = 0;
            // The second number is the resident size in pages, taken as 4 KiB: 25600 pages give
            // 102400 KiB. If the file cannot be opened or read, the field stays 0.
            if (std::fscanf(statm, "%ld %ld", &size, &resident) == 2) now.residentKiB = resident * 4;
            std::fclose(statm);
        }
        return now;
    }

    std::string Describe() const {
        return "objects " + std::to_string(objects) + ", listeners " + std::to_string(listeners) + ", GPU objects " +
               std::to_string(gpuObjects) + ", heap " + std::to_string(heapBytes / 1024) + " KiB, resident " +
               std::to_string(residentKiB) + " KiB";
    }
};

}  // namespace dustline
