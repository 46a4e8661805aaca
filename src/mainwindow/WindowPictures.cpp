/*
 * Serves the window backgrounds and the exit curtain from the compiled-in skins resource; a
 * window's name gives a frame number, and that number the picture.
 */
#include "mainwindow/WindowPictures.h"

#include <QStringList>

// The resource's initialiser lives outside any namespace, where the library compiled it.
static void initSkinResources() { Q_INIT_RESOURCE(skins); }

namespace WindowPictures {

namespace {

QPixmap shipped(const QString& name) {
  initSkinResources();
  return QPixmap(QStringLiteral(":/skins/") + name + QStringLiteral(".png"));
}

}  // namespace

int FrameOf(const QString& windowName) {
  // The position in this list is the frame number, so reordering it changes the windows' pictures.
  static const QStringList windows = {
      QStringLiteral("FrmFalt"),    QStringLiteral("FrmFalt2"),   QStringLiteral("FrmBloq"),
      QStringLiteral("FrmBusq"),    QStringLiteral("FrmCalc2"),   QStringLiteral("FrmNotas"),
      QStringLiteral("FrmNotas2"),  QStringLiteral("FrmMain"),    QStringLiteral("FrmDeudas"),
      QStringLiteral("FrmDeudas2"), QStringLiteral("FrmDeudas3"), QStringLiteral("OrgTel")};
  // FrmMain at index 7 gives 8; an unknown name gives -1 and so 0, which Frame answers with a null
  // picture.
  return static_cast<int>(windows.indexOf(windowName)) + 1;
}

QPixmap Frame(int number) {
  if (number < 1 || number > kFrames) return {};
  return shipped(QString::number(number));
}

QPixmap Curtain() { return shipped(QStringLiteral("curtain")); }

}  // namespace WindowPictures
