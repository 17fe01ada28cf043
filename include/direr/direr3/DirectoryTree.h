#ifndef DIRER_DIRER3_DIRECTORYTREE_H
#define DIRER_DIRER3_DIRECTORYTREE_H

namespace Ormix {
namespace Direr {

// Creates every level of a '/'-separated path (a backslash is an ordinary character). True only
// when this call created the last level; levels that exist already are passed over.
bool makeDirectoryTree(const char* path);

// Removes everything below path, depth-first, and with removeSelf the directory itself. Entries that
// resist removal stay: with removeSelf false the result only says that path could be searched; with
// removeSelf true it is whether path itself was removed.
bool removeDirectoryTree(const char* path, bool removeSelf);

} // namespace Direr
} // namespace Ormix

#endif
