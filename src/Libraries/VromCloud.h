#pragma once

#include <cstdint>
#include <string>

// The cloud-documents plug-in's flat entry points, over the cloud container
// stand-in: each container is a folder <data>/Cloud/<identifier>, its
// documents under "Documents". The device profile's
//   "services": {"cloud": {"account": true, "containers": ["<identifier>", ...]}}
// says whether a cloud account is signed in (default true) and which
// containers the application has (default one, "default"); a null identifier
// selects the first. Null texts read as empty strings. The asynchronous
// operations return at once and call their callback later, on the main thread
// (through the engine's native message queue); every pointer handed to a
// callback is valid only during the call.

extern "C" {

typedef void (*CloudFindCallback)(const char* fileName, const char* foundPath);
typedef void (*CloudSaveCallback)(const char* path, int32_t success);
typedef void (*CloudLoadCallback)(const char* path, const uint8_t* bytes, uint64_t length);

// The container's Documents folder: 1 when it fits in size bytes with its
// terminator, 0 when it does not or when the container is unavailable (then
// nothing is written).
int32_t VromCloud_GetDocumentsPath(const char* container, char* buffer, int32_t size);
// The local path taken relative to the application's home (the data folder),
// by dropping as many leading components as the home has, appended to the
// container's folder. Return values as above; a "." or ".." among the kept
// components gives 0 (logged), since it could climb out of the container.
int32_t VromCloud_GetFilePath(const char* container, const char* localPath, char* buffer, int32_t size);
// Searches the Documents folders of every container of the application (the
// identifier does not narrow it) for files of that name; the callback gets the
// path of the single hit, or null for none or several; links are not
// documents. Without a cloud account no container is searched and the
// callback gets null.
void VromCloud_FindFile(const char* container, const char* fileName, CloudFindCallback callback);
// The two file operations take only an absolute path below a container of the
// application, <data>/Cloud/<identifier>/..., with no "." or ".." component
// and no link on the way; any other path is refused with a logged warning that
// names it, and reported as a failure.
// Writes the bytes as the whole file at path (never half-written); the
// callback gets 1 on success, 0 on failure.
void VromCloud_SaveFile(const char* path, const uint8_t* bytes, uint32_t length, CloudSaveCallback callback);
// Reads the whole file at path; the callback gets its bytes, or null and 0 on failure.
void VromCloud_LoadFile(const char* path, CloudLoadCallback callback);
}
