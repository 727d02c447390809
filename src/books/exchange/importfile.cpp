#include "books/exchange/importfile.h"

#include "platform/cp1252.h"
#include "platform/errors.h"
#include "platform/filecopy.h"

namespace books::exchange {

std::string BeforeImportPath(const std::string& path) { return path + ".before-import"; }

ImportWrite WriteImportedRecords(store::FileCode file, const void* records, int count) {
  store::ScopedFileSet set(store::FileInfo(file).name);
  if (!set.Ok()) return ImportWrite::Failed(set.Failure());
  const std::string path = store::OpenedFilePath(file);
  const std::string backup = BeforeImportPath(path);
  // The copy holds the whole file: it gets the file's access mode, and is
  // on the disk before the file changes.
  const int copied = platform::CopyKeepingMode(platform::cp1252::ToUtf8(path), platform::cp1252::ToUtf8(backup));
  if (copied != 0) return ImportWrite(ImportWriteOutcome::Backup, {}, ImportWriteDetail{copied, backup});
  try {
    store::RewriteFile(file, records, count);
  } catch (const platform::IoError& e) {
    return ImportWrite(ImportWriteOutcome::Replace, {}, ImportWriteDetail{e.Code(), e.what()});
  }
  return ImportWrite::Done({});
}

}  // namespace books::exchange
