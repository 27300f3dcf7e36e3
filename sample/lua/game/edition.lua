-- sample/play changes this line for the version that it publishes as a patch.
Edition = "First edition, as installed / 初版"
