#pragma once
#include <QString>
#include <memory>

// A small disk of its own (a 256 KiB tmpfs, or `bytes`) mounted at `folder` for the life
// of the object. The tests run as root; where mounting is not allowed, mounted() is false
// and the test that needs it is skipped.
class SmallDisk {
 public:
  explicit SmallDisk(const QString& folder, qint64 bytes = 256 * 1024);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  bool makeReadOnly() const;
  // Writes a file until the disk takes no more.
  void fill() const;
  // Writes a file that leaves the disk exactly `bytes` free (whole pages); false when it
  // holds less already.
  bool leaveFree(qint64 bytes) const;

 private:
  QString folder_;
  bool mounted_ = false;
};

// `folder` with every file it holds put on a small disk of `bytes` of its own: the files are
// written again onto the disk mounted over it. Where mounting is not allowed, the disk is
// not mounted() and the folder is left as it was.
std::unique_ptr<SmallDisk> MoveOntoSmallDisk(const QString& folder, qint64 bytes);
