#pragma once
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <cstdint>
#include <functional>
#include <optional>

class RecordFile;

// A back-office operation that writes many records (a group's prices, an import, a
// category's articles) or several files (a debt settlement) reaches the disk whole.
// While it runs, its writes to the open files it names are held in memory (reads see
// them). At the commit every record image goes first into a journal of the data folder,
// "Escritura_Pendiente.tmp", written whole and flushed once; then the records are
// written and flushed, and the journal goes. A process end before the journal is on disk
// leaves every file as it was; after it, the next start writes the images again
// (FinishPending), so the operation is whole either way. The journal names its files by
// their place in the data folder it lives in (or in the master's folder, for a slave that
// writes the master's files), so that a data folder moved or copied finishes the operation
// in itself.
//
// A journal that cannot be finished (a file it names cannot be opened or written, or lies
// outside those folders) is kept aside like a damaged file and never applied again: applied
// at a later start, its old records would overwrite later work. A commit that fails once it
// has begun writing keeps its journal aside the same way and tells the user. While a
// journal waits in the data folder no other operation starts, since its journal would be
// written over the waiting one.
//
// Each file's first record (the header of the article file and of the recycle bin) is
// written after its others, so that its count of records never runs ahead of them. Records
// of the article file that add, remove or change a code also leave its header without an
// index stamp (PluHeader::kNoIndexStamp), so that Codebar.dbp is rebuilt from the file by
// the next load unless the caller's own rebuild after the commit stamps it first.
//
// Articles appended past the article file's last one, by an operation that writes its
// header, are written and flushed before the journal and left out of it: nothing reads a
// record its header does not count, so a process end before the journal leaves the file
// as it was but for bytes past that count, which the next start cuts (a failure cuts them
// at once), and an import of thousands of articles writes and flushes them once.
//
// Besides records, an operation may replace whole files (Rewrites: the code index) and
// run statements that give the same rows however often they run (Executes: a journal
// row's images swapped); both are in the journal, the whole files replaced before the
// records and the statements run after them.
//
// An operation that also deletes database rows in a transaction of its own names them
// (DeletesRows) and writes the journal (Prepare) before that transaction: a start that
// finds the rows still there knows the transaction never committed and puts the whole
// operation back (nothing else was written yet); rows gone mean it goes on to finish. One
// that inserts a row in such a transaction names it (InsertsRow): found, it goes on to
// finish; missing, the whole operation is put back.
class BulkWrite {
 public:
  // A line of the activity log (type `type`) and of the account-movement log, written
  // by the operation after its records. The journal keeps the tally of the lines written,
  // so that a start that finishes the operation writes only those still missing. `mark` is
  // the station's and cashier's mark the writers put in front of both ("PV1-ab "), kept in
  // the journal, so that a start under another cashier finds the line and writes it as the
  // operation would have; empty (a journal of before): the writers' mark of the moment.
  struct LogLine {
    QString activity;
    int16_t type = 0;
    QString movement;
    QString mark{};
  };
  // One of the two lines of a LogLine, and what writes it.
  enum class LogPart { Activity, Movement };
  using LogWriter = std::function<void(const LogLine& line, LogPart part)>;
  // Where the log lines go, so that a start tells a line the operation wrote from one it
  // still owes. `end` says where the logs end, taken before the operation writes any line
  // and kept in its journal. A start after a cut between a line's write and its count in the
  // journal asks `pastEnd` how many lines like it stand past that end, and when the line is
  // not there, `mend` drops what its write left cut part way past the end, before the start
  // writes it whole.
  struct LogPlaces {
    std::function<QByteArray()> end;
    std::function<int(const QByteArray& end, const LogLine& line, LogPart part)> pastEnd;
    std::function<void(const QByteArray& end, LogPart part)> mend;
  };

  // The record images of one file, by record number.
  struct FileImages {
    QString path;  // local path
    int length = 0;
    QMap<int, QByteArray> records;
  };

  // A file replaced whole, and a statement of a database run after the records.
  struct WholeFile {
    QString path;  // platform path
    QByteArray bytes;
  };
  struct Statement {
    QString database;  // platform path
    QString sql;
    QVariantList values;
  };

  // Holds the writes to the open files `fileNumbers` (the article file by default).
  // `operation` names it to the user: "el cambio de precios del grupo 12". An operation
  // started while another holds the same files joins it: its commit is the outer one's.
  // Raises VbError 75, naming both operations, while a journal waits in the data folder.
  explicit BulkWrite(QString operation, QList<int> fileNumbers = {1});
  // Not committed (a failure part way): the held records are dropped, nothing written, and
  // articles appended before the journal are cut back to the header's count.
  ~BulkWrite();
  BulkWrite(const BulkWrite&) = delete;
  BulkWrite& operator=(const BulkWrite&) = delete;

  // The rows whose `column` holds one of `keys` in `table` of the database `database`
  // (a platform path), deleted by the operation's own transaction after Prepare.
  void DeletesRows(const QString& database, const QString& table, const QString& column, const QList<qint64>& keys);
  // The row of `table` in the database `database` (a platform path) whose columns hold the
  // values of `row`, inserted by the operation's own transaction after Prepare. The values
  // tell it from a row another station inserts under the same key after a rollback.
  void InsertsRow(const QString& database, const QString& table, const QVariantMap& row);
  // An operation of records alone whose own change after Prepare can be taken back (the
  // row it inserted, deleted again): a commit that fails part way writes its records back as
  // they were, runs `undo` and removes its journal, so that nothing of it stays (Undone);
  // only when that fails too is its journal kept aside.
  void UndoneBy(std::function<void()> undo) { undo_ = std::move(undo); }
  bool Undone() const { return undone_; }
  // A log line the operation writes after its records; `places` tells where its logs end
  // before the first line (later lines of the operation go past the same end).
  void Logs(const LogLine& line, const LogPlaces& places = {});
  // Holds the writes to `file` too, a file opened for this operation that stays open
  // until the operation ends (the recycle bin a category's articles go to).
  void Holds(RecordFile& file);
  // `platformPath` takes `bytes` whole when the operation commits, before its records;
  // the last call for a path holds.
  void Rewrites(const QString& platformPath, const QByteArray& bytes);
  // Replaces `platformPath` whole: with the records of the running operation that holds
  // the open file `fileNumber` (the code index goes with the article file), else now.
  static void ReplaceWith(int fileNumber, const QString& platformPath, const QByteArray& bytes);
  // `sql` with `values` runs on the existing database `database` after the records. It
  // must leave the same rows when run twice: a start that finishes the operation runs it
  // again.
  void Executes(const QString& database, const QString& sql, const QVariantList& values);
  // `bytes` at byte `offset` of record `record` of the open file `fileNumber` (one of the
  // operation's), put at the commit into the record as the file then holds it, after its
  // held records. Not read back before: for a field the operation changes in many
  // records and reads no more.
  void Patches(int fileNumber, int record, int offset, const QByteArray& bytes);
  // A setting saved along with the records, at the commit, after the statements.
  void Saves(const QString& key, const QString& value);
  // Articles appended to the article file (one of the operation's files), back to back from
  // record `first` on, by an operation that also writes the header counting them: held as
  // one block rather than record by record (an import appends thousands), and written as
  // any held article past the header's count is. Records the operation puts in no other
  // way, not read back before the commit; once per operation.
  void AppendsArticles(int first, QByteArray records);

  // The journal written and flushed: from here on a process end is finished at the next
  // start. Raises VbError 61 or 57 when the journal cannot be written (nothing written).
  void Prepare();
  // Prepares when not yet prepared, replaces the whole files, writes the held records and
  // flushes each file, runs the statements, writes the operation's log lines through
  // `writeLog` (each counted in the journal once written), and removes the journal. A file
  // that gains records (the recycle bin a deletion fills) is written before those that lose
  // them, so that a cut part way leaves a record in both, never in neither. A whole file
  // that cannot be written before any other is drops the operation (nothing written, the
  // journal gone); a later failure keeps the journal aside, says so in a message, and
  // reaches the caller.
  void Commit(const LogWriter& writeLog = {});

 private:
  // The held files: the numbered ones, then the others.
  RecordFile& file(qsizetype i);
  void unstampIndexWhenCodesChange();
  void holdAppendedUnlessPastTheCount();
  void writeAppendedArticles();
  // The journal of a commit that failed part way kept aside, and the user told.
  void keepUnfinished(const QString& failure);
  // The held records' images as the files hold them before the commit writes them.
  QList<FileImages> imagesOnFile();
  // The records written back as `before` holds them and the operation's own undo run;
  // false when either fails.
  bool undo(const QList<FileImages>& before);

  QString operation_;
  QList<int> files_;
  bool owner_ = true;
  BulkWrite* before_ = nullptr;  // the operation that owned files before this one
  bool prepared_ = false;
  QString journal_;  // the journal's local path, once written
  QString appendedTo_;  // the article file's local path, once articles are appended past its header's count
  bool committed_ = false;
  QString database_, table_, column_;
  QList<qint64> keys_;
  QVariantMap inserted_;
  std::function<void()> undo_;
  bool undone_ = false;
  QList<RecordFile*> others_;
  QList<LogLine> logs_;
  QByteArray logEnd_;  // where the logs ended before the operation's first line
  QList<WholeFile> wholeFiles_;
  QList<Statement> statements_;
  QList<QMap<qint64, QByteArray>> patches_;  // of each numbered file, by byte position
  QMap<QString, QString> settings_;
  QList<FileImages> images_;
  int appendedFirst_ = 0;
  QByteArray appended_;  // the articles of AppendsArticles, while they stay one block
};

namespace BulkJournal {

QString FileName();  // "Escritura_Pendiente.tmp", in DataPath

// What a start found of an operation that a process end cut short.
struct Pending {
  QString operation;
  bool finished = false;           // written whole now; false: put back, nothing of it is on file
  QList<BulkWrite::LogLine> logs;  // to write when finished
  // The journal could not be read: neither finished nor put back, any of its records may be
  // on file. Its bytes are kept aside under `keptAside` (empty: they could not be, and the
  // journal stays).
  bool damaged = false;
  QString keptAside{};
  // The journal read whole but could not be finished: the file and the failure
  // ("Papelera.dbe: ..."). Any of its records may be on file; it is kept aside as above.
  QString failure{};
};

// Finishes or puts back the operation of the journal left in the data folder. Finished, its
// records are written again and `writeLog` writes those of its log lines that the operation
// had not written (each counted in the journal once written); the line a cut may have
// written before its count is looked for past the end the journal kept, through `places`
// (journals of before, and an operation that kept no end, count their lines alone). Nothing
// when there is no journal. A journal that cannot be read, or read but not finished, is
// kept aside, dated, and the open article file's header unstamped, so that the next load
// rebuilds its code index from what the file holds. The journal then gives way to a note
// of the outcome that `tell` tells; the note goes once told, so that a start ended while
// telling tells it again at the next.
std::optional<Pending> FinishPending(const BulkWrite::LogWriter& writeLog,
                                     const std::function<void(const Pending&)>& tell = {},
                                     const BulkWrite::LogPlaces& places = {});

// The records, whole files, statements and settings of the operation of the journal left
// in the data folder written again, when it is to be finished; the journal stays for
// FinishPending, which decides the same and writes the operation's log lines. So a start
// can judge its data files as the operation leaves them before the databases the log lines
// go to are judged. Nothing when there is no journal or the operation is to be put back;
// a failure is the file or database layer's VbError.
void WritePending();

// A file of the data folder (or of the master's) named as a journal names its files: by its
// place in that folder, so that a folder moved or copied finds it in itself. `path` is a
// platform or local path; a file outside those folders is named by its whole path.
QByteArray PlaceOf(const QString& path);
// The local path, in the folders of this start, of the file `place` names (PlaceOf);
// nothing when it lies outside them, since a start writes only in the folders it works on.
std::optional<QString> PathAt(const QByteArray& place);

// Whether a journal (or the note of one not yet told) is in the data folder.
bool Waiting();

// The message that tells the user which operation it was and what became of it.
QString Message(const Pending& pending);

// Tests only: called when the journal is on disk ("journal"), when the commit starts
// writing ("commit"), after each whole file replaced ("file"), after each record written
// ("record"), with the file written (its platform or local path), when the records,
// statements and settings are all written ("written"), after each log line counted in the
// journal ("logged"), and when the commit has removed the journal ("done"), so that a test
// can end the process there.
std::function<void(const char* step, const QString& file)>& StepHook();

}  // namespace BulkJournal
