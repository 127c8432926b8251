// A tract header that reaches up into the tools: the layer check must refuse it.
#pragma once
#include "tools/tool_command.h"
