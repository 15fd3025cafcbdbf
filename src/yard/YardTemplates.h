#pragma once

#include "engine/TemplateLibrary.h"

/// Registers the yard's templates: the train, its run dummy, the slot marker, the run markers
/// and the effects trains create.
void RegisterYardTemplates(engine::TemplateLibrary& templates);
