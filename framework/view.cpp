/*
 * A dying view leaves its document; the first update is an OnUpdate() with hint 0.
 */
#include "view.h"

#include "document.h"

namespace fw {

View::~View()
{
    if (m_document)
        m_document->RemoveView(this);
}

void View::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, {});
}

} // namespace fw
