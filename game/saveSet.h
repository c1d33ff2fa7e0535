// Save files that belong together, written as one: every file goes whole to "<path>.tmp" first
// and only then are they renamed into place, in order. A save killed while writing leaves the
// previous set; one killed while renaming leaves complete temporaries that the next start
// renames on (recoverSaveSet).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace amb {
class StreamData;
}

class SaveSet {
public:
    // The files in rename order; leftover temporaries of an earlier save are removed.
    explicit SaveSet(std::vector<std::string> paths);

    // Writes the next file's temporary; false when it could not be written whole.
    bool write(const amb::StreamData& data);
    // Renames every temporary into place once all were written; false, renaming nothing, when a
    // write failed or files are missing.
    bool commit();

private:
    std::vector<std::string> m_paths;
    std::size_t m_written = 0;
    bool m_failed = false;
};

// One file of a set: where it goes and what writes its whole content.
struct SaveSetFile {
    std::string path;
    std::function<void(amb::StreamData&)> write;
};

// Builds the files' contents one at a time and writes each temporary, then renames them all into
// place in order; false, the files in place left as they were, when any could not be written.
bool saveAsSet(const std::vector<SaveSetFile>& files);

// The temporary a set writes beside path.
std::string saveTemporary(const std::string& path);

// Finishes or drops what a killed save left: when the temporaries left are the last files of
// the set, they all were written before the first rename, so they are renamed on; any other
// leftover is an unfinished write and is removed. Returns true when files were renamed.
bool recoverSaveSet(const std::vector<std::string>& paths);
