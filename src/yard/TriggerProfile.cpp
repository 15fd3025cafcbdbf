/*
 * Answers a touch with one log line, wherever it lands.
 */
#include "yard/TriggerProfile.h"

#include "engine/Log.h"

void TriggerProfile::OnTouchDown(engine::Vec2 /*position*/) { engine::Log::Info("プロフィールひょうじ"); }
