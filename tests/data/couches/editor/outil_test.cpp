#include "document/document.h"
#include "support/aide.h"
#include "ui/contexte_application.h"
