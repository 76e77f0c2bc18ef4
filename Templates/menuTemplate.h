// Menu #OBJECTID#
void #OBJECTID#_Display()
{
	ML_ShowMenu(F(#OBJECTID#_TITLE), #MENU_STRINGS#, #OBJECTID#_ITEMCOUNT, #MENU_SELECTOR_TYPE#, #MENU_DEFAULT_ITEM#);
}

void #OBJECTID#_Trigger(uint8_t trigger)
{
	switch (trigger)
	{
	case ML_TRIGGER_NEXT:
		ML_MenuNext();
		break;
	case ML_TRIGGER_PREV:
		ML_MenuPrev();
		break;
	case ML_TRIGGER_SEL:
		switch (ML_MenuCurrent())
		{
#TEMPLATEMENUITEMSELECT_START#		case #MENU_ITEM_ID#:
#MENU_ITEM_LINK#			break;
#TEMPLATEMENUITEMSELECT_END#		default:
			break;
		}
		break;
	case ML_TRIGGER_BACK:
#TRIGGER_BACK_LINK#		break;
	default:
		break;
	}
}
