// Writing the records of a checked import over their data file, the last
// step of a ";"-separated import (books/exchange/delimited.h checks the text).
//
// The old file is first copied beside itself as "<file name>.before-import"
// (one copy: the next import replaces it), with the file's access mode,
// synced; then the new records replace the
// file through a temporary file that is renamed over it, so another copy of
// the program reads the old file or the new one, never a half-written one.
// When the copy fails nothing is replaced; when the replace fails the old
// file stays as it was. The routine works inside the caller's file set when
// that holds the file (the import form keeps its set open from its question
// to the end, so nobody changes the file in between), else in its own.
// Failures come back as values, nothing is shown.
#pragma once

#include <string>
#include <vector>

#include "store/fileset.h"
#include "store/result.h"
#include "store/scopedfileset.h"

namespace books::exchange {

enum class ImportWriteOutcome {
  Done,           // the file holds the new records
  FileSetFailed,  // the file set did not open (failure filled in)
  Backup,         // the copy to ".before-import" failed; nothing replaced
  Replace,        // writing the new file failed; the old one is in place
};

// What failed in a Backup or a Replace (nothing with Done); the value of
// every outcome but FileSetFailed.
struct ImportWriteDetail {
  int code = 0;        // the operating system's code
  std::string detail;  // the failing path or the error's text
};
using ImportWrite = store::Result<ImportWriteOutcome, ImportWriteDetail>;

// The name of the copy beside the data file `path`.
std::string BeforeImportPath(const std::string& path);

ImportWrite WriteImportedRecords(store::FileCode file, const void* records, int count);

template <store::RecordType R>
ImportWrite WriteImportedRecords(store::FileCode file, const std::vector<R>& recs) {
  return WriteImportedRecords(file, recs.empty() ? nullptr : static_cast<const void*>(recs.data()),
                              static_cast<int>(recs.size()));
}

}  // namespace books::exchange
