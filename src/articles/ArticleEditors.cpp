/*
 * One template opens the four article editors in the same way, so they differ only in the form
 * type.
 */
#include "articles/ArticleEditors.h"

#include <QPointer>

#include "articles/FrmChangeDesc.h"
#include "articles/FrmNuevo.h"
#include "articles/FrmPrec.h"
#include "articles/FrmStock.h"
#include "catalogue/CatalogueList.h"
#include "catalogue/FrmBusq.h"
#include "core/Module1State.h"
#include "core/Sounds.h"
#include "platform/Modal.h"
#include "platform/WindowRegistry.h"

namespace ArticleEditors {
namespace {

template <typename Form>
void editSelected() {
  FrmBusq& busq = FrmBusq::Instance();
  M1.EditListIndex = Vb::Currency::fromDouble(busq.Shown()->ListIndex());
  busq.SetLabel1({});
  MODULE1::Play_Sound(0);
  // The guarded pointer turns null if the form is deleted while it is shown modally, and Unload is
  // then skipped instead of being handed a dangling pointer.
  QPointer<Form> form = new Form(&busq);
  Modal::ShowModal(form);
  if (form) WindowRegistry::Unload(form);
}

}  // namespace

void EditNew() { editSelected<FrmNuevo>(); }
void EditDescription() { editSelected<FrmChangeDesc>(); }
void EditPrice() { editSelected<FrmPrec>(); }
void EditStock() { editSelected<FrmStock>(); }

}  // namespace ArticleEditors
