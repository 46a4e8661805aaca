#pragma once
#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QString>
#include <functional>

class QSqlQuery;

// A window's binding to a database (the platform's data control): the database file and
// the table or query it shows. It keeps no rows: a binding held for the whole run (the
// audit tape, the sales databases) costs nothing however long its table grows, and what
// needs the rows reads them when it needs them.
class DataControl : public QObject {
  Q_OBJECT

 public:
  explicit DataControl(const QString& name, QObject* parent = nullptr);

  QString DatabaseName;  // the database file, as a path text of the till
  QString RecordSource;  // a table name, or a SELECT statement

  // Opens the database, which must exist, and reads the record source up to its first
  // row, so that a binding that cannot be read fails here. A failure is the database
  // layer's VbError.
  void Refresh();
  // The records of the record source, read from the database now; a failure is raised
  // as Refresh raises it.
  QList<QSqlRecord> Recordset() const;
  // The records of the record source handed to `record` one at a time as they are read,
  // each read on the query while it is the current row, none kept: a window that shows a
  // long table keeps no more than what it shows. A failure is raised as Refresh raises it.
  void EachRecord(const std::function<void(const QSqlQuery&)>& record) const;
};
