#pragma once
#include <QList>
#include <QString>

// The sum of a range of the document register as the list of receipts issued tells it:
// the numbers at both ends, how many documents the numbers span and the sum of amounts.
namespace DocumentRange {

struct Row {
  QString number;  // the document number as the grid shows it
  QString amount;  // the amount as the grid shows it
};

// `rows` run from the selection's anchor to its other end, in that order. Rows numbered
// 0 or less add nothing to the sum but fall inside the count, which follows the numbers.
QString Summary(const QList<Row>& rows);

}  // namespace DocumentRange
