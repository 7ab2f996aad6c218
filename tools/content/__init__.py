"""The content generator's parts; tools/make_content.py runs them."""
