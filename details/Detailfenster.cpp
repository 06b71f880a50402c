#include "Detailfenster.h"

namespace brivano {

void Detailfenster::zeigen(Detailstand stand) {
    if (!fenster_) {
        fenster_ = new frmDetails(speicher_, blatt_, hauptfenster_);
    }
    fenster_->zeigen(std::move(stand));
    fenster_->show();
    fenster_->raise();
    fenster_->activateWindow();
}

void Detailfenster::nachfuehren(Detailstand stand) {
    if (fenster_) {
        fenster_->zeigen(std::move(stand));
    }
}

} // namespace brivano
