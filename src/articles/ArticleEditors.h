#pragma once

// The catalogue's article editors on the selected line of the list on show:
// the line's index is kept in M1.EditListIndex, the guide letters cleared, the key
// sound played and the editor shown modally.
namespace ArticleEditors {

void EditNew();
void EditDescription();
void EditPrice();
void EditStock();

}  // namespace ArticleEditors
