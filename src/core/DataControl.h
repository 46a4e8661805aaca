#pragma once
#include <QList>
#include <QObject>
#include <QSqlRecord>
#include <QString>

// A window's binding to a database (the platform's data control): the database file, the
// table or query it shows, and the records of its last refresh.
class DataControl : public QObject {
  Q_OBJECT

 public:
  explicit DataControl(const QString& name, QObject* parent = nullptr);

  QString DatabaseName;  // the database file, as a path text of the till
  QString RecordSource;  // a table name, or a SELECT statement

  // Reads the records of the record source from the database, which must exist. A
  // failure is the database layer's VbError, and leaves no records.
  void Refresh();
  const QList<QSqlRecord>& Recordset() const { return records_; }

 private:
  QList<QSqlRecord> records_;
};
