/*
 * Opens the file at construction by building the wrapped handle.
 */
#include "source/core/cFileStream.h"

cFileStream::cFileStream(const std::string& path, int creation, int access, int share)
    : mFile(path, creation, access, share) {}
