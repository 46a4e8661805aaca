#pragma once
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

// A field's caption on the cashier and tender windows: a raised 3-D panel named `name`,
// placed at `twipsRect` (in twips) on `parent`.
QLabel* RaisedPanel(QWidget* parent, const QString& name, const QString& caption, const QRect& twipsRect);
