# Reply records (Config/) and the backend services of each feature.
target_sources(ledgora_app PRIVATE
)
