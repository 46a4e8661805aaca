#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The till's text files, always Windows-1252 on disk. Paths are the platform's path
// texts. Failures are VbError: 76 folder missing, 53 file to read missing, 75 access
// denied, 57 or 61 on a failed write.
namespace TextFile {

// The lines of a text: each ends at CR LF, a lone LF or a lone CR; a last line without
// an end is a line too. An empty text has no lines.
QStringList LinesOf(const QByteArray& bytes);
// The first line of a text (empty for an empty text).
QString FirstLineOf(const QByteArray& bytes);

QStringList ReadLines(const QString& platformPath);
QString ReadFirstLine(const QString& platformPath);
QByteArray ReadAll(const QString& platformPath);

// Replaces the whole file through a temporary file in the same folder renamed over it,
// so a crash leaves either the old file or the new one, never half of one. The new text
// is on the disk before it takes the old one's place; the old file's permissions stay,
// and a symbolic link keeps pointing at the file replaced.
void WriteFileAtomically(const QString& platformPath, const QByteArray& bytes);
void WriteTextAtomically(const QString& platformPath, const QString& text);
// The temporary files that replacements cut short by a process end left in the folder
// `localFolder` (their files are whole, old or new), removed; no other file is touched.
void RemoveCutReplacements(const QString& localFolder);

// A text file opened for writing, with the platform's Print and Write rules.
// Every statement reaches the file at once, whole or not at all (error 61 naming the file
// when the disk is full); the file closes with the writer.
class TextWriter {
 public:
  enum Mode { Output, Append };  // Output replaces the file; both create a missing one
  TextWriter(const QString& platformPath, Mode mode);
  TextWriter(const TextWriter&) = delete;
  TextWriter& operator=(const TextWriter&) = delete;

  // The text and CR LF.
  void Print(const QString& text = {});
  // The text alone, for a line continued by the next statement.
  void PrintNoNewline(const QString& text);
  // One line of values separated by ",": texts in double quotes, numbers in their
  // shortest form with a "." (no zero before it: ".5"), #TRUE#/#FALSE#, dates as
  // #yyyy-mm-dd hh:mm:ss# (no time at midnight, no date for a time alone), nothing for
  // an empty value. Integers are written as integers: convert Currency first.
  void Write(const QVariantList& values);
  // What was written reaches the disk; a flush the system refuses is raised (61 naming the
  // file when the disk is full).
  void Flush();

 private:
  void put(const QString& text);
  QFile file_;
};

}  // namespace TextFile
