/*
 * Pure checks on the article's texts: they return a refusal or a corrected guide, and the calling
 * window shows the message and moves the focus.
 */
#include "articles/DescriptionChecks.h"

#include "core/VbFormat.h"

namespace DescriptionChecks {

// Only the first failing check is returned; nullopt means that all three passed.
std::optional<Refusal> Check(const QString& guide, const QString& shortDesc, const QString& longDesc) {
  if (guide.size() < 3)
    return Refusal{QStringLiteral("No se ha especificado correctamente las letras del INDICE para la búsqueda del "
                                  "producto."),
                   Field::Guide};
  if (shortDesc.startsWith(QLatin1String("PLU ")))
    return Refusal{QStringLiteral("No se ha introducido la DESCRIPCION BREVE del producto."), Field::ShortDesc};
  if (longDesc.startsWith(QLatin1String("Descripcion de PLU")))
    return Refusal{QStringLiteral("No se ha introducido la DESCRIPCION COMPLETA del producto."), Field::LongDesc};
  return std::nullopt;
}

bool BrandInitialDiffers(const QString& guide, const QString& longDesc) {
  // Mid counts from 1, so this is the third letter. The comparison is case-sensitive: "ABc"
  // differs from "Coca".
  return Vb::Mid(guide, 3, 1) != Vb::Left(longDesc, 1);
}

QString BrandInitialQuestion() {
  return QStringLiteral(
      "La tercera letra del INDICE no coincide con la inicial de la Marca del producto.\n"
      "Presione ESCAPE para corregir automáticamente el error ó...\n"
      "Presione ENTER para salir de todas maneras, si esto es intencional.");
}

QString CorrectedGuide(const QString& guide, const QString& longDesc) {
  // "abx" with "coca" gives "ABC".
  return (Vb::Left(guide, 2) + Vb::Left(longDesc, 1)).toUpper();
}

}  // namespace DescriptionChecks
