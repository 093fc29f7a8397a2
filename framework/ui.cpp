#include "ui.h"

#include "qtui.h"

namespace fw {

namespace {
std::shared_ptr<Ui>& current()
{
    static std::shared_ptr<Ui> ui;
    return ui;
}
} // namespace

Ui& Ui::instance()
{
    auto& ui = current();
    if (!ui)
        ui = std::make_shared<QtUi>();
    return *ui;
}

std::shared_ptr<Ui> Ui::install(std::shared_ptr<Ui> ui)
{
    auto old = std::move(current());
    current() = ui ? std::move(ui) : std::make_shared<QtUi>();
    return old;
}

} // namespace fw
