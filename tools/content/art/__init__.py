"""Our art set: every sprite and model the game names, drawn by code the same way each run."""
