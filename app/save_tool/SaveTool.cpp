/*
 * Reads a game data file out as JSON, or encodes a record and puts it on disk. Show checks the
 * path, reads the bytes, decodes them and only then prints, so `out` gets nothing from a file that
 * fails. Every failure is reported on `err` and ends in kExitFile.
 */
#include "SaveTool.h"

#include <system_error>

#include "TruckGameDataJson.h"
#include "game/data/TruckGameDataFormat.h"
#include "platform/files/SmallFile.h"

namespace fm {

int SaveTool::Show(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
  // The error_code overload reports trouble through `error` instead of throwing; a path that
  // cannot be examined then also counts as not existing.
  std::error_code error;
  if (!std::filesystem::exists(file, error)) {
    err << "furrowmark-save: cannot read " << file.string() << ": no such file\n";
    return kExitFile;
  }
  if (!SmallFile::Exists(file)) {
    err << "furrowmark-save: cannot read " << file.string() << ": not a regular file\n";
    return kExitFile;
  }
  SmallFile::ReadProblem problem;
  auto bytes = SmallFile::Read(file, TruckGameDataFormat::kLargestFile, &problem);
  // An oversized file is reported as invalid data, not as a read problem, though the exit status
  // is the same.
  if (!bytes && problem.failure == SmallFile::Failure::TooLarge) {
    err << "furrowmark-save: " << file.string() << " is not a valid game data file: " << problem.text << "\n";
    return kExitFile;
  }
  if (!bytes) {
    err << "furrowmark-save: cannot read " << file.string() << ": " << problem.text << "\n";
    return kExitFile;
  }
  std::string why;
  auto data = TruckGameDataFormat::Decode(*bytes, &why);
  if (!data) {
    err << "furrowmark-save: " << file.string() << " is not a valid game data file: " << why << "\n";
    return kExitFile;
  }
  out << TruckGameDataJson::Line(*data) << "\n";
  return kExitOk;
}

int SaveTool::Write(const std::filesystem::path& file, const TruckGameData& record, std::ostream& out,
                    std::ostream& err) {
  auto bytes = TruckGameDataFormat::Encode(record);
  // The record is fully encoded in memory before the file is touched.
  if (!SmallFile::ReplaceAtomically(file, bytes)) {
    err << "furrowmark-save: could not write " << file.string() << "; any earlier file there is unchanged\n";
    return kExitFile;
  }
  out << "wrote " << file.string() << " (" << bytes.size() << " bytes)\n";
  return kExitOk;
}

}  // namespace fm
