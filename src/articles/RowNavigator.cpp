/*
 * Builds the bar of four arrows around a caption and passes each click on as a signal of its own.
 * It keeps no position and knows no rows, so the caption changes only when setCaption is called.
 */
#include "articles/RowNavigator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

namespace {

QToolButton* arrow(QWidget* parent, const QString& name, const QString& text) {
  auto* button = new QToolButton(parent);
  button->setObjectName(name);
  button->setText(text);
  button->setAutoRaise(false);
  // A click leaves the keyboard focus where it was, so a field being edited gets no focus-out
  // event from it.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

}  // namespace

RowNavigator::RowNavigator(QWidget* parent)
    : QFrame(parent),
      First(arrow(this, QStringLiteral("First"), QStringLiteral("|◀"))),
      Previous(arrow(this, QStringLiteral("Previous"), QStringLiteral("◀"))),
      Next(arrow(this, QStringLiteral("Next"), QStringLiteral("▶"))),
      Last(arrow(this, QStringLiteral("Last"), QStringLiteral("▶|"))),
      caption_(new QLabel(this)) {
  setFrameStyle(QFrame::Panel | QFrame::Sunken);
  caption_->setAlignment(Qt::AlignCenter);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(1, 1, 1, 1);
  row->setSpacing(0);
  row->addWidget(First);
  row->addWidget(Previous);
  // The stretch of 1 gives the spare width to the caption; the arrows keep their own size.
  row->addWidget(caption_, 1);
  row->addWidget(Next);
  row->addWidget(Last);
  // The checked flag of clicked is dropped, as these signals take no argument.
  connect(First, &QToolButton::clicked, this, &RowNavigator::firstClicked);
  connect(Previous, &QToolButton::clicked, this, &RowNavigator::previousClicked);
  connect(Next, &QToolButton::clicked, this, &RowNavigator::nextClicked);
  connect(Last, &QToolButton::clicked, this, &RowNavigator::lastClicked);
}

void RowNavigator::setCaption(const QString& caption) { caption_->setText(caption); }

QString RowNavigator::caption() const { return caption_->text(); }
