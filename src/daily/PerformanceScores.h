#pragma once
#include <QList>
#include <QString>

// Rendimiento.dbp, the performance scores of the PC utilities: pairs of lines, a
// station's name and its last score in the print form of a Single (" 12.34 "), this
// station first, then the other stations in the order of the settings SlaveName1 to 10.
// Lines end with CR LF; at most 11 pairs are read.
namespace PerformanceScores {

struct Score {
  QString station;
  float score = 0;
};

constexpr int kMaxPairs = 11;

// The pairs of the file at `platformPath`; a missing or unreadable file has none.
QList<Score> Read(const QString& platformPath);
// The score of the first pair of another station's file; false when it cannot be read.
bool FirstScore(const QString& platformPath, float& score);
// The file's bytes for `scores`, in Windows-1252.
QByteArray Encode(const QList<Score>& scores);
// Rewrites the file whole; false when it could not be written.
bool Write(const QString& platformPath, const QList<Score>& scores);
// A score as the file prints it: " 12.34 ".
QString PrintForm(float score);

}  // namespace PerformanceScores
