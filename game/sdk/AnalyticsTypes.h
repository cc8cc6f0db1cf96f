#pragma once
// AnalyticsTypes: what a game passes with its analytics events — property maps (name to a
// flag, whole number, number or text), the values of an array event, and the providers a
// custom event goes to.

#include <map>
#include <string>
#include <vector>

#include "engine/platform/AnalyticsEvent.h"

namespace VornGames::Bundles::Internal {

using EventValue = engine::AnalyticsValue;
using EventProperties = engine::AnalyticsFields;
using EventValues = std::vector<EventValue>;

// Where a custom event goes. The bundle's own collector (VornAnalytics) is not part of this
// build: events for it alone are not sent anywhere.
enum class AnalyticsProvider { VornAnalytics = 0, AnalyticsService = 1 };
using AnalyticsProviders = std::vector<AnalyticsProvider>;

// A value as an array event writes it after ':' (en-US: 2.5, true, 3).
std::string EventValueText(const EventValue& value);

}  // namespace VornGames::Bundles::Internal
