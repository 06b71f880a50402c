#include "Infofenster.h"

namespace brivano {

void Infofenster::zeigen(const std::string& infotext) {
    if (!dialog_) {
        dialog_ = new frmAbout_Tamber(infotext, oeffnen_, hauptfenster_);
    }
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

} // namespace brivano
