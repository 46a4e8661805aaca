/*
 * Modal editor for the long description, short description and guide code of one article.
 * Form_Load looks the article up and keeps its code, and the focus and key handlers tidy the texts
 * and lead the user from field to field. CMDok_Click reads the article again, checks the texts,
 * rewrites the record, and then sends out the change, logs it and refreshes the catalogue line.
 * The record travels through the shared M1.PluRec, which other calls may replace, so the steps
 * work on local copies and set it just before it is needed.
 */
#include "articles/FrmChangeDesc.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "articles/ArticleWrites.h"
#include "articles/DescriptionChecks.h"
#include "articles/EntryFields.h"
#include "books/FrmCalc2.h"
#include "catalogue/CatalogueLines.h"
#include "catalogue/FrmBusq.h"
#include "core/ArticleFile.h"
#include "core/CodeIndex.h"
#include "core/DataFiles.h"
#include "core/Module1State.h"
#include "core/PluJournal.h"
#include "core/ReceiptText.h"
#include "core/Settings.h"
#include "core/SideIndexes.h"
#include "core/ShortDescSuggest.h"
#include "core/Twips.h"
#include "windows/WindowLook.h"
#include "mainwindow/FrmMain.h"
#include "platform/Fonts.h"
#include "platform/KeyCodes.h"
#include "platform/Prompt.h"
#include "sale/SaleEntry.h"

using namespace EntryFields;

namespace {

const QString kPlace = QStringLiteral(" en FrmChangeDesc.CMDok_Click");
constexpr int kWidth = 6630, kHeight = 2850;
constexpr int kLongSelected = 30, kShortSelected = 20;

// Seven-digit codes beginning with 20 to 29 belong to the scales.
bool isScaleCode(const QString& code) {
  const double head = Vb::Val(code.left(2));
  return code.size() == 7 && head > 19 && head < 30;
}

}  // namespace

FrmChangeDesc::FrmChangeDesc(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FrmChangeDesc"));
  setWindowTitle(QStringLiteral("  Edición de Descripciones:"));
  setFixedSize(px(kWidth), px(kHeight));
  buildControls();
  // focusChanged reports focus moves in the whole application, so FieldOf filters out widgets of
  // other windows. The field being left is tidied before the new one selects its text. With this
  // window as context, the connection ends when the window is destroyed.
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
    if (QWidget* left = FieldOf(this, old)) fieldLostFocus(left);
    if (QWidget* entered = FieldOf(this, now)) fieldGotFocus(entered);
  });
  // Must come after buildControls, since it fills the controls created there.
  Form_Load();
}

void FrmChangeDesc::buildControls() {
  SSPanel1 = Panel(this, {0, 0, kWidth, kHeight});
  QWidget* p = SSPanel1;
  Lbl[0] = Caption(p, QStringLiteral("Lbl_0"), QStringLiteral("PLU #:"), {120, 180, 2280, 255});
  LblPlu = Caption(p, QStringLiteral("LblPlu"), {}, {2460, 150, 1860, 315});
  LblPlu->setFont(Fonts::Font(QStringLiteral("Fixedsys"), 9));
  Paint(LblPlu, QColor(0xFF, 0xFF, 0x80));
  Lbl[4] = Caption(p, QStringLiteral("Lbl_4"), QStringLiteral("Descripcion Completa:"), {120, 660, 2280, 255});
  TXTlarga = Field(p, QStringLiteral("TXTlarga"), 30, {2460, 630, 4035, 330});
  Lbl[3] = Caption(p, QStringLiteral("Lbl_3"), QStringLiteral("Descripcion Corta:"), {120, 1110, 2280, 255});
  // The width follows the configured length at 120 twips a character plus 390: 20 characters give
  // 2790.
  TXTcorta = ShortDescBox(p, {2460, 1080, M1.ShortDescLen * 120 + 390, 330});
  Lbl[2] = Caption(p, QStringLiteral("Lbl_2"), QStringLiteral("Indice:"), {120, 1560, 2280, 255});
  TXTindice = Field(p, QStringLiteral("TXTindice"), 3, {2460, 1530, 660, 330});
  CMDok = Button(p, QStringLiteral("CMDok"), QStringLiteral("&OK"), {1560, 2160, 1500, 420}, true);
  CMDcancelar = Button(p, QStringLiteral("CMDcancelar"), QStringLiteral("Cancelar"), {3540, 2160, 1500, 420}, true);
  TabOrder({TXTlarga, TXTcorta, TXTindice, CMDok, CMDcancelar});
  // The short description's combo box, not its edit line, has the keyboard and sees its keys.
  for (QWidget* field : {static_cast<QWidget*>(TXTlarga), static_cast<QWidget*>(TXTcorta), static_cast<QWidget*>(TXTindice)})
    field->installEventFilter(this);
  connect(CMDok, &QPushButton::clicked, this, &FrmChangeDesc::CMDok_Click);
  connect(CMDcancelar, &QPushButton::clicked, this, &QDialog::reject);
  // The combo box gets no maximum length when it is built, so the limit is enforced on each change
  // of its text.
  connect(TXTcorta, &QComboBox::editTextChanged, this,
          [this] { KeepWithin(*TXTcorta, M1.ShortDescLen, lastShortDesc_, lastShortCaret_); });
}

void FrmChangeDesc::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  MODULE1::PaintTexture(this);
}

void FrmChangeDesc::Form_Load() {
  MODULE1::CenterForm(this);
  if (M1.CentralFiles[0] == QLatin1String("Si")) MODULE1::WarnNetDown();
  const double lineCode = MODULE1::LineCode();
  QString code = Vb::CStr(lineCode);
  // A line code of 0 means no article, and the file is then not searched. A successful Get_Plu
  // leaves the record in M1.PluRec.
  found_ = lineCode != 0 && MODULE1::Get_Plu(code, false);
  if (found_) {
    // Kept in the window because M1.PluRec is shared; CMDok_Click finds the article again by this
    // code.
    code_ = M1.PluRec.Codigo;
    TXTcorta->setEditText(Vb::Trim(M1.PluRec.DescCorta.str()));
    TXTlarga->setText(Vb::Trim(M1.PluRec.DescLarga.str()));
    TXTindice->setText(Vb::Trim(M1.PluRec.Guia.str()));
    LblPlu->setText(MODULE1::CodeText(code_));
  } else {
    // Without an article the fields show placeholder texts, and found_ stays false, so OK closes
    // the window without writing.
    TXTcorta->setEditText(QStringLiteral("Descr/Ticket"));
    TXTlarga->setText(QStringLiteral("Descripción Completa"));
    TXTindice->setText(Vb::Left(FrmBusq::Instance().Shown()->List(0), 2) + QLatin1Char('*'));
    LblPlu->setText(Vb::CStr(lineCode));
  }
  // The opening texts are compared with the final ones after the save, to decide whether ModLista
  // is sent. Both sides are trimmed, so added outer blanks do not count as a change.
  longDescAtOpening_ = Vb::Trim(TXTlarga->text());
  guideAtOpening_ = Vb::Trim(TXTindice->text());
  TXTlarga->setFocus();
}

// ---- Fields -------------------------------------------------------------------------------

// Ctrl+C reaching the window itself (not taken by a field) opens the calculator.
void FrmChangeDesc::keyPressEvent(QKeyEvent* event) {
  if (KeyCodes::KeyCode(*event) == 'C' && KeyCodes::ShiftState(event->modifiers()) == KeyCodes::kCtrlMask) {
    FrmCalc2::ShowSpecial(this);
    return;
  }
  QDialog::keyPressEvent(event);
}

// Enter without modifiers in one of the three fields moves on to the next control. Returning true
// keeps the key from the field and the dialog; other keys take their normal course.
bool FrmChangeDesc::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
      fieldEnter(FieldOf(this, qobject_cast<QWidget*>(watched)));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void FrmChangeDesc::fieldGotFocus(QWidget* field) {
  // The count equals the field's 30-character limit, so the whole text is selected and typing
  // replaces it.
  if (field == TXTlarga) TXTlarga->setSelection(0, kLongSelected);
  else if (field == TXTcorta && TXTcorta->lineEdit()) TXTcorta->lineEdit()->setSelection(0, kShortSelected);
  else if (field == TXTindice) SelectGuideLetter(TXTindice);
}

// The long description only gets a capital first letter, while the short one and the guide go
// wholly to upper case. CMDok_Click repeats the upper case for those two but stores the long text
// as the field holds it.
void FrmChangeDesc::fieldLostFocus(QWidget* field) {
  if (field == TXTlarga) TXTlarga->setText(InitialUpper(TXTlarga->text()));
  else if (field == TXTcorta) TXTcorta->setEditText(TXTcorta->currentText().toUpper());
  else if (field == TXTindice) TXTindice->setText(TXTindice->text().toUpper());
}

void FrmChangeDesc::fieldEnter(QWidget* field) {
  if (field == TXTlarga) {
    QString longDesc = TXTlarga->text();
    QString category = FrmBusq::Instance().Shown()->Tag;
    // Proposals are worked out from the long description and the Tag of the list on show, before
    // the focus reaches the box that offers them.
    MODULE1::SuggestShortDesc(longDesc, category, *TXTcorta);
    TXTcorta->setFocus();
  } else if (field == TXTcorta) {
    // The first two letters stay and the third is taken from the long description: "AB*" with
    // "Coca" becomes "ABC".
    TXTindice->setText(Vb::Left(TXTindice->text(), 2) + Vb::Left(TXTlarga->text(), 1));
    TXTindice->setFocus();
  } else if (field == TXTindice) {
    CMDok->setFocus();
  }
}

// ---- Commit ---------------------------------------------------------------------------------

bool FrmChangeDesc::checked() {
  if (const auto refusal = DescriptionChecks::Check(TXTindice->text(), TXTcorta->currentText(), TXTlarga->text())) {
    Prompt::MsgBox(refusal->message, vbOKOnly | vbExclamation, DescriptionChecks::kTitle);
    switch (refusal->field) {
      case DescriptionChecks::Field::Guide: TXTindice->setFocus(); break;
      case DescriptionChecks::Field::ShortDesc: TXTcorta->setFocus(); break;
      case DescriptionChecks::Field::LongDesc: TXTlarga->setFocus(); break;
    }
    return false;
  }
  // This question never stops the save: OK keeps the guide as typed, and any other answer replaces
  // its third letter before going on.
  if (DescriptionChecks::BrandInitialDiffers(TXTindice->text(), TXTlarga->text()) &&
      Prompt::MsgBox(DescriptionChecks::BrandInitialQuestion(), vbOKCancel | vbQuestion, DescriptionChecks::kTitle) !=
          vbOK)
    TXTindice->setText(DescriptionChecks::CorrectedGuide(TXTindice->text(), TXTlarga->text()));
  return true;
}

// The article is read again by its own code just before the rewrite; with no article (none
// at opening, or deleted since) nothing is written.
void FrmChangeDesc::CMDok_Click() {
  QString code = MODULE1::CodeText(code_);
  int16_t record = 0;
  // The order matters: found_ is tested before any reading, and the code is compared last, so that
  // record is used only when it holds this very article.
  if (!found_ || !MODULE1::Get_Plu(code, false, &record) || M1.PluRec.Codigo != code_) {
    reject();
    return;
  }
  // Copied before checked() shows its prompts, so that the edit starts from the article as read,
  // whatever happens to M1.PluRec meanwhile. It also serves as the before-image for the change
  // log.
  const PluRecord old = M1.PluRec;
  if (!checked()) return;
  // Starting from the old record keeps price, stock and the other fields unchanged.
  PluRecord rec = old;
  rec.Guia = TXTindice->text().toUpper();
  rec.DescCorta = MODULE1::FiscalSafeText(TXTcorta->currentText()).toUpper();
  rec.DescLarga = TXTlarga->text();
  // RewritePlu is given only the record number, so the new contents must be in M1.PluRec first. If
  // the write fails the window stays open, and the next OK reads the article again.
  M1.PluRec = rec;
  if (!ArticleWrites::Reported(kPlace, [record] { MODULE1::RewritePlu(record); })) return;

  FrmMain& main = FrmMain::Instance();
  // Sent only once the record is in the file, so a failed write announces nothing.
  main.CommandToNet(QStringLiteral("PluDirty"));
  M1.PluChanged = true;
  main.CommandToNet(QStringLiteral("ClrLNStr"));
  M1.LongNameIndex.clear();
  MODULE1::Log_PluChange(MODULE1::kLogDescription, rec, old);
  // The article is already saved here. Reported catches a VbError in this step, so the catalogue
  // line is still refreshed.
  ArticleWrites::Reported(kPlace, [&] {
    main.Write_Bkspc(QStringLiteral("Cambio de Descripción Plu: ") + code + QStringLiteral(" a ") +
                         Vb::Trim(rec.DescLarga.str()),
                     3, true);
  });
  // A code such as "2512345" is logged for the scales as well; "3012345" or a 13-digit code is
  // not.
  if (isScaleCode(code))
    ArticleWrites::Reported(kPlace, [&] {
      MODULE1::Log_ScalePlu(code, QStringLiteral("Cambio de Descripción"),
                            Vb::Format(SaleEntry::FromSingle(rec.Precio), M1.MoneyFormat));
    });
  // Set again in case the steps above have replaced the shared record, before the new line is
  // formatted.
  M1.PluRec = rec;
  updateCatalogue(MODULE1::Format_PluLine());
  // A change of the short description alone does not send ModLista.
  if (Vb::Trim(TXTlarga->text()) != longDescAtOpening_ || Vb::Trim(TXTindice->text()) != guideAtOpening_)
    main.CommandToNet(QStringLiteral("ModLista"), QStringLiteral("LongName;") + code);
  const int chosen = TXTcorta->currentIndex();
  // An index can stay selected while the text is edited by hand, so the choice is remembered as a
  // preference only if the text is still that proposal.
  if (chosen >= 0 && TXTcorta->itemText(chosen) == TXTcorta->currentText())
    ArticleWrites::Reported(kPlace, [chosen] { MODULE1::SaveSett(QStringLiteral("DescCortaPref"), chosen); });
  accept();
}

// The article's line is found by its code, wherever the lists have moved it meanwhile.
void FrmChangeDesc::updateCatalogue(const QString& line) {
  FrmBusq& busq = FrmBusq::Instance();
  CatalogueList& shown = *busq.Shown();
  const double code = code_.toDouble();
  const int at = MODULE1::FindCodeLine(shown, code);
  if (at >= 0) {
    shown.SetList(at, line);
    // Changing the text may move the line, so its position is looked up again rather than reusing
    // the old index.
    shown.SetListIndex(MODULE1::FindCodeLine(shown, code));
    MODULE1::Update_MarkedLine(line, false);
    // With 12 as RubroCount, this holds when list 13 is on show.
    if (M1.ShownList == M1.RubroCount + 1) MODULE1::Update_RubroLine(line);
  } else {
    // The article is not in the list on show, so both other updates run and the selection stays
    // where it is.
    MODULE1::Update_RubroLine(line);
    MODULE1::Sync_MarkedLine(line);
  }
  busq.SetLabel1({});
}

// Accepting and rejecting both end here, so the guide letters are cleared however the window is
// closed.
void FrmChangeDesc::done(int result) {
  FrmBusq::Instance().SetLabel1({});
  QDialog::done(result);
}
