// What the back end does with every control's widget.
#include "platform/Backend.h"
#include "platform/qt/Handle.h"

void Backend::Destroy(TControl& Control)
{
    delete WidgetOf(Control);
}

void Backend::Place(TControl& Control)
{
    WidgetOf(Control)->setGeometry(Control.Left(), Control.Top(), Control.Width(), Control.Height());
}

bool Backend::Showing(const TControl& Control)
{
    return WidgetOf(Control)->isVisible();
}
