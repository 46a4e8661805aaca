/*
 * Lets the user edit the factors of the export's free columns and pick the entry they multiply.
 * Form_Load() takes the field names, factors and source from the export window that owns the
 * dialog. Both ways of closing pass through store(), which checks the boxes and then puts the
 * values straight into that owner, so there is no way to leave without storing. The dialog holds
 * the owner by reference and must not outlive it.
 */
#include "catalogue/FrmExpFact.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <array>

#include "catalogue/FrmExport.h"
#include "core/Twips.h"
#include "core/TypedNumber.h"
#include "core/VbFormat.h"
#include "platform/Fonts.h"
#include "windows/WindowLook.h"

namespace {

// Pixels: row r starts at 76 + r * 24, so the fifteenth (r = 14) starts at 412.
constexpr int kRowTop = 76;
constexpr int kRowHeight = 24;

}  // namespace

FrmExpFact::FrmExpFact(FrmExport& owner)
    : QDialog(&owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      owner_(owner) {
  setObjectName(QStringLiteral("FrmExpFact"));
  setWindowTitle(QStringLiteral("   Factorización"));
  setFixedSize(px(4545), px(6660));
  auto* origin = new QLabel(QStringLiteral("Origen:"), this);
  origin->setGeometry(12, 14, 52, 20);
  Combo1 = new QComboBox(this);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  Combo1->setGeometry(66, 12, 222, 22);
  const std::array<std::pair<int, const char*>, 2> headings = {{{40, "Campo:"}, {214, "Factor:"}}};
  for (const auto& [x, text] : headings) (new QLabel(QString::fromUtf8(text), this))->setGeometry(x, 50, 80, 18);
  QFont bold = font();
  bold.setBold(true);
  for (int r = 0; r < ExportLayout::kEditableFactors; ++r) {
    const int y = kRowTop + r * kRowHeight;
    Label2[r] = new QLabel(QStringLiteral("%1.").arg(r + 1), this);
    Label2[r]->setObjectName(QStringLiteral("Label2_%1").arg(r));
    Label2[r]->setGeometry(8, y + 2, 28, 18);
    Label2[r]->setFont(bold);
    Label2[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label1[r] = new QLabel(this);
    Label1[r]->setObjectName(QStringLiteral("Label1_%1").arg(r));
    Label1[r]->setGeometry(40, y, 168, 21);
    Label1[r]->setFrameShape(QFrame::Box);
    Label1[r]->setStyleSheet(QStringLiteral("QLabel { background: white; }"));
    Text1[r] = new QLineEdit(this);
    Text1[r]->setObjectName(QStringLiteral("Text1_%1").arg(r));
    Text1[r]->setGeometry(214, y, 74, 21);
  }
  // Must come last, as it fills the boxes created above.
  Form_Load();
}

void FrmExpFact::Form_Load() {
  MODULE1::CenterForm(this);
  const QListWidget* names = owner_.List1[1];
  // The source can be any entry of the list, even one beyond the rows that have a factor box.
  for (int i = 0; i < names->count(); ++i)
    Combo1->addItem(QStringLiteral("%1. %2").arg(i + 1).arg(names->item(i)->text()));
  // A source past the last entry shows no item.
  Combo1->setCurrentIndex(owner_.SourceFactor < names->count() ? owner_.SourceFactor : -1);
  for (int r = 0; r < ExportLayout::kEditableFactors; ++r) {
    // When the list is shorter than the rows, the remaining ones get an empty name.
    const QString name = r < names->count() ? names->item(r)->text() : QString();
    // A row can be edited only if its entry is a free column; the others show the field name
    // greyed and an empty factor.
    const bool free = name == ExportLayout::kFreeColumn;
    Label1[r]->setText(name);
    Label1[r]->setEnabled(free);
    Text1[r]->setEnabled(free);
    Text1[r]->setText(free ? owner_.FactorIndex.value(r) : QString());
  }
}

// Every row stores its box, so the rows without a free column store "0". A factor that
// is no number is refused, and the window stays open with it.
bool FrmExpFact::store() {
  // QDialog's closeEvent() calls reject() on a visible dialog, so one click on the close box gets
  // here twice; the second pass has nothing left to do.
  if (stored_) return true;
  std::array<double, ExportLayout::kEditableFactors> factors{};
  for (int r = 0; r < ExportLayout::kEditableFactors; ++r) {
    // Factors are gathered locally first, so a refusal in a later row leaves the owner's values
    // untouched.
    const std::optional<double> factor = TypedNumber::Take(Text1[r], {QStringLiteral("Factor %1").arg(r + 1)});
    if (!factor) return false;
    factors[r] = *factor;
  }
  stored_ = true;
  for (int r = 0; r < ExportLayout::kEditableFactors; ++r)
    owner_.FactorIndex[r] = ExportLayout::FactorText(Vb::CStr(factors[r]));
  // With no item chosen the index is -1, and the owner keeps the source it had.
  if (Combo1->currentIndex() >= 0) owner_.SourceFactor = int16_t(Combo1->currentIndex());
  return true;
}

void FrmExpFact::closeEvent(QCloseEvent* event) {
  if (!store()) return event->ignore();
  QDialog::closeEvent(event);
}

void FrmExpFact::reject() {
  // A refused factor skips the base call, so Escape leaves the dialog open.
  if (store()) QDialog::reject();
}

void FrmExpFact::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this, false);
}
